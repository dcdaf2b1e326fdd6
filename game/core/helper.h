#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace game {

// Deferred calls. Each returns a routine for the caller to start on one of its own components
// (StartCoroutine); the routine dies with that component, without calling.
class Helper {
 public:
  // Calls `a` once after `delay` seconds of game time (stands still while the time scale is 0).
  static engine::Routine DoLater(std::function<void()> a, float delay);
  // Calls `a` once after `delay` seconds of real time.
  static engine::Routine DoLaterRealtime(std::function<void()> a, float delay);
  // Calls `a` at the end of the frame, `frames` times in a row; with 0 or less, at once.
  static engine::Routine DoAfterFrame(std::function<void()> a, int frames = 1);

  // Game time counted in physics steps, for what touches the character: waits until the end of
  // the step that lies `seconds` after the current step (or the last one, between steps), so the
  // moment is the same at any frame rate. `co_await Helper::StepSeconds(t)` in a routine.
  static engine::Routine StepSeconds(double seconds);
  // Calls `a` once at the end of that step.
  static engine::Routine DoLaterOnSteps(std::function<void()> a, float delay);
};

}  // namespace game
