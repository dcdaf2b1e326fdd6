/*
 * Sizes the mask once at start, with a factor of 1 where the game version passes 0.01.
 */
#include "game/menus/components/quillora_camera_sprite_mask.h"

#include "engine/core/scene_object.h"
#include "game/menus/components/camera_sprite_mask.h"

namespace Quillora {

void CameraSpriteMask::Start() {
  if (!spriteMask || !cam) return;
  spriteMask->transform.SetLocalScale(game::CameraSpriteMask::ViewScale(*cam, 1.0f));
}

}  // namespace Quillora
