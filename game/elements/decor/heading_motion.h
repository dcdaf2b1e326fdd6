#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class SceneObject;
}

namespace game {

// Moves an interface heading as its animator's state says: "small1" to "small4" squash,
// stretch or hop it once, "big1" and "big2" bounce it several times; "Idle" leaves it at rest.
// The states carry no frames: this reads their time after the animator has advanced.
class HeadingMotion : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::RectTransform> rect;

  // Seconds of the small and the big animations.
  static constexpr float kSmallSeconds = 0.45f;
  static constexpr float kBigSeconds = 1.2f;

  // The states and triggers HeadingRandAnim sets, each returning to "Idle" when done.
  static void AddStates(engine::Animator& animator);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector2 restPosition;
};

// Makes `heading` (an interface picture) answer taps with HeadingRandAnim's animations.
void MakeHeadingTappable(engine::SceneObject& heading);

}  // namespace game
