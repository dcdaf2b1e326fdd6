#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace game {

// Stretches a mask object over the whole camera view, whatever the screen's size and shape.
class CameraSpriteMask : public engine::Component {
 public:
  // The object whose scale is set: the mask sprite is 100 pixels per unit, hence the 0.01.
  engine::Ref<engine::SceneObject> spriteMask;
  engine::Ref<engine::Camera> cam;

  // The local scale that makes the mask cover the view; `unitsPerPixel` is the mask sprite's
  // world size per pixel at scale 1.
  static engine::Vector3 ViewScale(const engine::Camera& camera, float unitsPerPixel);

 protected:
  void Start() override;
};

}  // namespace game
