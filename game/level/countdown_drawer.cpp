/*
 * Runs the countdown as two chained real-time waits: the first ends at the cutoff and releases the
 * run, the second hides the object.
 */
#include "game/level/countdown_drawer.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/level/countdown_label.h"

namespace game {

void CountdownDrawer::StartCountdown(std::function<void()> a, float pace) {
  if (countdownAnimator) countdownAnimator->Rebind();
  StopCoroutine(activeRoutine);
  gameObject().SetActive(true);
  if (label) label->Begin(pace);
  activeRoutine = StartCoroutine(Countdown(std::move(a), pace));
}

engine::Routine CountdownDrawer::Countdown(std::function<void()> a, float pace) {
  co_await engine::WaitForSecondsRealtime((countdownAnimation.length() - animationCutoff) / pace);
  // Stored before a() runs, so that an action starting a new countdown stops this close and the
  // object stays shown.
  activeRoutine = StartCoroutine(Close(pace));
  a();
}

engine::Routine CountdownDrawer::Close(float pace) {
  co_await engine::WaitForSecondsRealtime(animationCutoff / pace);
  gameObject().SetActive(false);
  activeRoutine = engine::Coroutine();
}

}  // namespace game
