#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Runs the callbacks a scene builder puts into `onStart`, once, before the object's first frame:
// how a scene calls the public operations that have no caller in code.
class StartCall : public engine::Component {
 public:
  engine::Event<> onStart;

 protected:
  void Start() override { onStart.Invoke(); }
};

}  // namespace game
