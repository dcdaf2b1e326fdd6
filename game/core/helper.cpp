#include "game/core/helper.h"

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

}  // namespace game
