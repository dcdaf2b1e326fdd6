#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/menus/menu_states.h"

namespace engine {
class SceneObject;
}

namespace game {

// The menu's per-page configuration, indexed by the page value.
class MenuSettings : public engine::Component {
 public:
  struct MenuState {
    // Where the camera goes for this page.
    engine::Ref<engine::SceneObject> camPos;
    // The page the back action leads to.
    MenuStates::MenuState menuIndexBefore = MenuStates::MenuState::Main;
    // The page's cell in the canvas grid; each cell is one 2560-unit screen.
    std::pair<int, int> canvasPos{0, 0};
  };

  std::vector<MenuState> States;
};

}  // namespace game
