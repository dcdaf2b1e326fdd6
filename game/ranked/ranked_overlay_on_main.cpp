/*
 * While race mode is on, keeps the mark matched to the current menu page; otherwise the base class
 * decides.
 */
#include "game/ranked/ranked_overlay_on_main.h"

#include "game/menus/menu_states.h"
#include "game/ranked/race_manager.h"

namespace game {

void RankedOverlayOnMain::Update() {
  if (!race || !race->racingMode) return;
  SetShown(MenuStates::GetCurrentState() == MenuStates::MenuState::Main);
}

}  // namespace game
