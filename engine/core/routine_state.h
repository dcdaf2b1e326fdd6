#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

// The scheduler's record of one started routine.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::shared_ptr<bool> running;  // shared with Coroutine handles
  RoutineState* parent = nullptr;  // waiting on this one through co_await
  std::uint64_t waitSequence = 0;  // when the current wait began
  bool killed = false;
  bool executing = false;
  bool finished = false;
};

}  // namespace engine
