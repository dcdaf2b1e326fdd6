#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Runs its callbacks a while after Trigger(). The wait belongs to this component: disabling it
// drops a pending call.
class DelayedEvent : public engine::Component {
 public:
  // Counts real seconds (runs on while the game is paused); game seconds when false.
  bool realtime = true;
  // Seconds; 2 unless the scene sets it.
  float delaySeconds = 2;
  engine::Event<> OnDelayFinished;

  void Trigger();
};

}  // namespace game
