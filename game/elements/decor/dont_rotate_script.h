#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

// Keeps a child facing its target whatever its parent turns to (a flower on a rotating saw,
// a label on a swinging liana). Runs after all other per-frame work.
class DontRotateScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> lookAtTransform;

 protected:
  void LateUpdate() override;
};

}  // namespace game
