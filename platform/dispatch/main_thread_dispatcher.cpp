/*
 * Collects actions under a mutex and runs them in batches on the thread that calls RunPending.
 */
#include "platform/dispatch/main_thread_dispatcher.h"

namespace platform {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  static MainThreadDispatcher dispatcher;
  return dispatcher;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex);
    // Taking the batch out lets the actions run unlocked, so one may call Enqueue without
    // deadlock.
    ready.swap(queue);
  }
  for (auto& action : ready) action();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(mutex);
  queue.clear();
}

}  // namespace platform
