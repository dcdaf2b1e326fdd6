/*
 * Puts the store sprite on the object's image at start; without an image nothing happens.
 */
#include "game/menus/components/playstore_icon_switch.h"

#include "engine/ui/image.h"

namespace game {

void PlaystoreIconSwitch::Start() {
  if (auto* image = GetComponent<engine::Image>()) image->sprite = playStore;
}

}  // namespace game
