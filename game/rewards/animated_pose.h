#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace game {

// Moves an interface piece while its animator plays one state: `pose` gets the state's
// progress from 0 to 1, and 1 once more when the state ends, so the piece comes to rest. The
// wheel's pin kicks with it and the won prize pops.
class AnimatedPose : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string state;
  std::function<void(float progress)> pose;

 protected:
  void LateUpdate() override;

 private:
  bool posing = false;
};

}  // namespace game
