#pragma once

#include "engine/core/engine.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace platform {

// Runs what service threads and service completions handed to the main thread, at the start of
// every frame before any component: without it nothing queued on the dispatcher ever runs.
class DispatchSystem : public engine::EngineSystem {
 public:
  void BeginFrame() override { MainThreadDispatcher::Instance().RunPending(); }
};

}  // namespace platform
