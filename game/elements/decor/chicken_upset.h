#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace game {

// A decoration's delayed reaction to something that startled it; what it does is wired with
// the level.
class ChickenUpset : public engine::Component {
 public:
  engine::Event<> upsetEvent;

  // After the end of this frame and a further 0.2 s of game time, invokes `upsetEvent`.
  void Invoke();

 private:
  engine::Routine Upset();
};

}  // namespace game
