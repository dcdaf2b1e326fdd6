/*
 * Stores the hard-mode unlock in the save, apart from the current mode, and applies that mode to
 * the listed objects.
 */
#include "game/level/play_mode_switch.h"

#include "engine/core/scene_object.h"
#include "game/core/save.h"

namespace game {

bool PlayModeSwitch::IsHardModeEnabled() { return Save::GetBool(HardModeEnabledKey); }

void PlayModeSwitch::EnableHardMode() { Save::SetBool(HardModeEnabledKey, true); }

void PlayModeSwitch::OnEnable() {
  // Applied on enable only: a later change of playMode waits for the next one.
  for (auto& object : onlyEasyTilemaps) {
    if (object) object->SetActive(playMode == PlayMode::easy);
  }
  for (auto& object : onlyHardTilemaps) {
    if (object) object->SetActive(playMode == PlayMode::hard);
  }
}

}  // namespace game
