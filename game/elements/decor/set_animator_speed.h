#pragma once

#include "engine/core/component.h"

namespace game {

// Fixes the playback speed of the animator on the same object, so copies of one animated
// decoration need not move in step.
class SetAnimatorSpeed : public engine::Component {
 public:
  float animationSpeed = 1;

 protected:
  void Start() override;
};

}  // namespace game
