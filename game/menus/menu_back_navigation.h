#pragma once

#include "engine/core/component.h"
#include "game/menus/menu_states.h"

namespace game {

// Gives a button the menu's back action.
class MenuBackNavigation : public engine::Component {
 public:
  void GoBack() {
    if (MenuStates::instance) MenuStates::instance->GoBack();
  }
};

}  // namespace game
