#include "game/elements/decor/dont_rotate_script.h"

#include "engine/core/scene_object.h"

namespace game {

void DontRotateScript::LateUpdate() {
  if (!lookAtTransform) return;
  // Looking at the target along the depth axis with no up-vector leaves no turn about that
  // axis: in a world turned only about depth, facing the target means standing upright.
  transform().SetRotation(0);
}

}  // namespace game
