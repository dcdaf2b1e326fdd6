#pragma once

#include "engine/core/component.h"

namespace game {

// Lets buttons and callback lists remove an object: later, or at once.
class DestroyHelper : public engine::Component {
 public:
  // Seconds; 1 unless the scene sets it.
  float secondsLater = 1;
  // Counts real seconds (runs on while the game is paused); game seconds when false.
  bool realtime = true;

  void DestroyLater();
  // Destroys the object at the end of this frame, not in the middle of the caller's hook.
  void DestroyNow();
};

}  // namespace game
