#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Quillora {

// Stretches a mask object over the whole camera view; for masks whose sprite is one unit per
// pixel (no 0.01 factor).
class CameraSpriteMask : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> spriteMask;
  engine::Ref<engine::Camera> cam;

 protected:
  void Start() override;
};

}  // namespace Quillora
