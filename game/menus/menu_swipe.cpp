/*
 * Judges a finished drag by its whole travel and hands a sideways one to MenuStates as a page
 * turn.
 */
#include "game/menus/menu_swipe.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/menus/menu_states.h"

namespace game {

void MenuSwipe::OnEndDrag(engine::PointerEventData& eventData) {
  if (!MenuStates::instance) return;
  const engine::Vector2 travel = eventData.position - eventData.pressPosition;
  const float needed = minimumTravel * static_cast<float>(engine::Input::screenWidth());
  // With the default 0.08, a screen 1000 wide needs 80 of travel; an exact diagonal still counts.
  if (std::abs(travel.x) < needed || std::abs(travel.x) < std::abs(travel.y)) return;
  // The finger pulls the next page in from the right.
  if (travel.x < 0) {
    MenuStates::instance->SwipeRight();
  } else {
    MenuStates::instance->SwipeLeft();
  }
}

}  // namespace game
