#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/level/far_rest.h"

namespace game {

// A looping look of a level element (a leaf's sway, a booster's pulse): its animator holds
// while the element lies far from the camera and catches up when it comes near, so looks nobody
// sees cost no frame. Added beside the animator when the element is built.
class FarLook : public engine::Component, public RestsWhenFar {
 public:
  engine::Ref<engine::Animator> animator;
  // The map element the look belongs to, a child of the level's root; its own object when
  // empty.
  engine::Ref<engine::SceneObject> element;

  void RestFar() override;
  void WakeNear() override;

 protected:
  void Start() override;
};

}  // namespace game
