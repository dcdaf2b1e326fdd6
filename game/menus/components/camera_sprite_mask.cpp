#include "game/menus/components/camera_sprite_mask.h"

#include "engine/core/scene_object.h"

namespace game {

engine::Vector3 CameraSpriteMask::ViewScale(const engine::Camera& camera, float unitsPerPixel) {
  // 1440 pixels show 2 x 7.2 world units: scale to that reference, then to this camera's view.
  const float k = 1440.0f / camera.pixelHeight() * unitsPerPixel * (camera.orthographicSize / 7.2f);
  return {k * camera.pixelWidth(), k * camera.pixelHeight(), 0};
}

void CameraSpriteMask::Start() {
  if (!spriteMask || !cam) return;
  spriteMask->transform.SetLocalScale(ViewScale(*cam, 0.01f));
}

}  // namespace game
