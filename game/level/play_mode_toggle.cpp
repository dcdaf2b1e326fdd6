/*
 * Decides whether the switch is visible, turns a press into a change of the program-wide mode and
 * drives the animator to match. selectedMode holds the last mode handled here, so pressing the
 * current mode again only refreshes the display. The automatic way back to easy sets both modes
 * itself and does not fire onModeChange.
 */
#include "game/level/play_mode_toggle.h"

#include "engine/anim/animator.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/helper.h"
#include "game/level/play_mode_switch.h"
#include "game/ranked/race_manager.h"

namespace game {
namespace {
constexpr float kAutomaticSwitchHideDelay = 1.3f;
}

void PlayModeToggle::CheckActive(bool levelClearedInEasy) {
  const RaceManager* race = RaceManager::instance.get();
  const bool racing = race && race->racingMode;
  gameObject().SetActive(PlayModeSwitch::IsHardModeEnabled() && !racing && levelClearedInEasy);
}

// selectedMode starts empty, so the first enable counts as a change in Select and fires
// onModeChange even though playMode keeps its value.
void PlayModeToggle::OnEnable() {
  if (PlayModeSwitch::playMode == PlayMode::easy) {
    SetToEasy();
  } else {
    SetToHard();
  }
}

void PlayModeToggle::SetToEasy() { Select(PlayMode::easy, "Easy press"); }
void PlayModeToggle::SetToHard() { Select(PlayMode::hard, "Hard press"); }

void PlayModeToggle::Select(PlayMode mode, const char* logText) {
  if (selectedMode != mode) {
    engine::Debug::Log(logText);
    selectedMode = mode;
    // Set before the event, so that listeners read the new mode.
    PlayModeSwitch::playMode = mode;
    onModeChange.Invoke();
  }
  ShowMode(mode);
}

void PlayModeToggle::ShowMode(PlayMode mode) {
  if (!animator) return;
  animator->SetTrigger(mode == PlayMode::easy ? "easy" : "hard");
  // Clears the opposite trigger, which could otherwise still be pending from an earlier press and
  // turn the display back.
  animator->ResetTrigger(mode == PlayMode::easy ? "hard" : "easy");
}

void PlayModeToggle::SetToEasyAutomatic() {
  if (automaticSwitchAnimator) automaticSwitchAnimator->SetTrigger("show");
  selectedMode = PlayMode::easy;
  PlayModeSwitch::playMode = PlayMode::easy;
  ShowMode(PlayMode::easy);
  // A hidden switch (hard mode chosen on the command line for a level not yet cleared) has no
  // switch-over to show, nor anything to hide later.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(Helper::DoLaterRealtime([this] { gameObject().SetActive(false); },
                                         kAutomaticSwitchHideDelay));
}

}  // namespace game
