/*
 * Hands the map's scroll area to each level button under the world container at Awake; levels
 * without a button are skipped.
 */
#include "game/menus/menu_world.h"

#include "engine/core/scene_object.h"
#include "engine/ui/scroll_rect.h"
#include "game/menus/level_menu.h"
#include "game/menus/v_button_scroll.h"

namespace game {

void MenuWorld::Awake() {
  if (!worldContainer) return;
  for (LevelMenu* level : worldContainer->GetComponentsInChildren<LevelMenu>(true)) {
    if (level->button) level->button->rect = scrollRect;
  }
}

}  // namespace game
