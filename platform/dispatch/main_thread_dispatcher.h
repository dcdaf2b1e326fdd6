#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Hands actions from service threads (cloud answers, purchase payouts, midnight resets) to the
// main thread, where they run at the start of the next frame in the order they were queued.
class MainThreadDispatcher {
 public:
  static MainThreadDispatcher& Instance();

  // Safe from any thread.
  void Enqueue(std::function<void()> action);
  // Main thread only: runs everything queued so far; actions queued meanwhile wait a frame.
  void RunPending();
  void Clear();

 private:
  std::mutex mutex;
  std::vector<std::function<void()>> queue;
};

}  // namespace platform
