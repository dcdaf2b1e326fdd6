/*
 * Runs the timed revive offer. Show opens it and starts a coroutine that declines when askTime is
 * over, while Update drains the bar on its own count of unscaled time. Revive, NoRevive and
 * AdStarted stop a countdown still running, so it cannot decline after an answer. AdStarted keeps
 * the current time scale before stopping game time, and Revive puts it back.
 */
#include "game/ranked/ghost_menu.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/ads/ad_button.h"

namespace game {

bool GhostMenu::IsAdReady() const {
  return adButton && adButton->IsAdReady();
}

void GhostMenu::Show() {
  Activate();
  currentAskTime = askTime;
  asking = true;
  askRoutine = StartCoroutine(AskCountdown());
}

engine::Routine GhostMenu::AskCountdown() {
  co_await engine::WaitForSecondsRealtime(askTime);
  // Cleared first, so that NoRevive does not try to stop the very coroutine that is calling it.
  asking = false;
  NoRevive();
}

void GhostMenu::AdStarted() {
  timeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  if (asking) StopCoroutine(askRoutine);
  asking = false;
}

void GhostMenu::Revive() {
  engine::Time::SetTimeScale(timeScale);
  if (asking) StopCoroutine(askRoutine);
  asking = false;
  Deactivate();
  OnRevive.Invoke();
}

void GhostMenu::NoRevive() {
  if (asking) StopCoroutine(askRoutine);
  asking = false;
  Deactivate();
  OnNoRevive.Invoke();
}

void GhostMenu::Activate() {
  gameObject().SetActive(true);
  if (fillImage) fillImage->fillAmount = 1;
}

void GhostMenu::Deactivate() {
  gameObject().SetActive(false);
}

void GhostMenu::Update() {
  if (currentAskTime <= 0) return;
  currentAskTime -= engine::Time::unscaledDeltaTime();
  if (fillImage) fillImage->fillAmount = std::clamp(currentAskTime / askTime, 0.0f, 1.0f);
}

}  // namespace game
