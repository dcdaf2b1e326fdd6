/*
 * Coroutines that wait and then call a function once. The function is taken by value, so the
 * coroutine keeps its own copy through the wait.
 */
#include "game/core/helper.h"

#include "engine/core/time.h"

namespace game {

engine::Routine Helper::DoLater(std::function<void()> a, float delay) {
  co_await engine::WaitForSeconds(delay);
  a();
}

engine::Routine Helper::DoLaterRealtime(std::function<void()> a, float delay) {
  co_await engine::WaitForSecondsRealtime(delay);
  a();
}

engine::Routine Helper::DoAfterFrame(std::function<void()> a, int frames) {
  const engine::WaitForEndOfFrame endOfFrame;  // made once, reused for every wait
  for (int i = 0; i < frames; ++i) co_await endOfFrame;
  a();
}

engine::Routine Helper::StepSeconds(double seconds) {
  // Step times are sums of doubles; allow for the rounding.
  constexpr double kSlack = 1e-6;
  // Fixed before the first wait. With steps of 0.02 a wait of 0.1 takes five; without kSlack, a
  // sum just short of the end would cost a sixth.
  const double end = engine::Time::fixedTimeAsDouble() + seconds;
  while (engine::Time::fixedTimeAsDouble() + kSlack < end) co_await engine::WaitForFixedUpdate();
}

engine::Routine Helper::DoLaterOnSteps(std::function<void()> a, float delay) {
  co_await StepSeconds(delay);
  a();
}

}  // namespace game
