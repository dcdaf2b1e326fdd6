#include "game/level/countdown_drawer.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace game {

void CountdownDrawer::StartCountdown(std::function<void()> a) {
  if (countdownAnimator) countdownAnimator->Rebind();
  StopCoroutine(activeRoutine);
  gameObject().SetActive(true);
  activeRoutine = StartCoroutine(Countdown(std::move(a)));
}

engine::Routine CountdownDrawer::Countdown(std::function<void()> a) {
  co_await engine::WaitForSecondsRealtime(countdownAnimation.length() - animationCutoff);
  activeRoutine = StartCoroutine(Close());
  a();
}

engine::Routine CountdownDrawer::Close() {
  co_await engine::WaitForSecondsRealtime(animationCutoff);
  gameObject().SetActive(false);
  activeRoutine = engine::Coroutine();
}

}  // namespace game
