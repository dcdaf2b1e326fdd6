#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// A heading or logo that plays a small random animation when tapped and a big one every fourth
// tap. Taps during a big animation's lock are ignored.
class HeadingRandAnim : public engine::Component {
 public:
  int counter = 0;     // small animations since the last big one
  float nextTime = 0;  // game time before which taps are ignored
  // Triggers "small1" to "small4", "big1" and "big2".
  engine::Ref<engine::Animator> animator;

  // A tap on the heading; wired to its button.
  void RandomAnimation();
};

}  // namespace game
