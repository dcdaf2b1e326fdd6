/*
 * Keeps a callback while the question is shown; an answer sets the program-wide mode first, so the
 * callback already sees the choice.
 */
#include "game/level/play_mode_popup.h"

#include "engine/core/scene_object.h"
#include "game/level/play_mode_switch.h"

namespace game {

void PlayModePopup::AskForMode(std::function<void()> callback_) {
  callback = std::move(callback_);
  gameObject().SetActive(true);
}

void PlayModePopup::PlayEasy() {
  PlayModeSwitch::playMode = PlayMode::easy;
  if (callback) callback();
}

void PlayModePopup::PlayHard() {
  PlayModeSwitch::playMode = PlayMode::hard;
  if (callback) callback();
}

}  // namespace game
