/*
 * Switches its object off on enabling if the running platform is listed; an empty list hides
 * nothing.
 */
#include "game/menus/components/hide_on_platform.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace game {

void HideOnPlatform::OnEnable() {
  const RuntimePlatform running = CurrentPlatform();
  if (std::find(platformsToHide.begin(), platformsToHide.end(), running) != platformsToHide.end()) {
    gameObject().SetActive(false);
  }
}

}  // namespace game
