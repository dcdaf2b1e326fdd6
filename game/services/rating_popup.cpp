/*
 * Shows the rating prompt at Start once WorldsCleared is at least 2, then saves a flag that
 * prevents repeats.
 */
#include "game/services/rating_popup.h"

#include "engine/core/scene_object.h"
#include "game/core/save.h"

namespace game {

void RateOutAppPopup::Start() {
  if (Save::GetInt("WorldsCleared") <= 1 || Save::GetBool(prefName)) return;
  if (popupTemplate) popupTemplate.Instantiate(&gameObject());
  Save::SetBool(prefName, true);
}

}  // namespace game
