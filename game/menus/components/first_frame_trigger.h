#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Lets a scene run callbacks once, just before the object's first frame, when every object of
// the scene exists and has woken.
class FirstFrameTrigger : public engine::Component {
 public:
  engine::Event<> onStart;

 protected:
  void Start() override { onStart.Invoke(); }
};

}  // namespace game
