/*
 * Removes the component's own object, either directly or through a coroutine that waits in real or
 * game time and then takes the same direct path.
 */
#include "game/menus/components/destroy_helper.h"

#include "engine/core/scene_object.h"
#include "game/core/helper.h"

namespace game {

void DestroyHelper::DestroyLater() {
  auto destroy = [this] { DestroyNow(); };
  StartCoroutine(realtime ? Helper::DoLaterRealtime(destroy, secondsLater)
                          : Helper::DoLater(destroy, secondsLater));
}

void DestroyHelper::DestroyNow() {
  engine::SceneObject::Destroy(&gameObject());
}

}  // namespace game
