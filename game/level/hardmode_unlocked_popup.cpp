/*
 * On waking, puts a popup under its own object once three worlds are cleared, then saves a flag
 * that stops repeats.
 */
#include "game/level/hardmode_unlocked_popup.h"

#include "engine/core/scene_object.h"
#include "game/core/save.h"

namespace game {

void HardmodeUnlockedPopup::Awake() {
  if (Save::GetInt("WorldsCleared") <= 2 || Save::GetBool(prefName)) return;
  if (popupTemplate) popupTemplate.Instantiate(&gameObject());
  Save::SetBool(prefName, true);
}

}  // namespace game
