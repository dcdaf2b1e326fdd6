#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game {

// Recognises a swipe to the left by the real pointer and tells swipeLeft; the other three
// directions mean nothing in this game.
class SwipeInput : public engine::Component {
 public:
  engine::Vector3 fp;      // where the finger went down, screen pixels
  engine::Vector3 lp;      // the latest finger position
  float dragDistance = 0;  // least travel of a swipe, pixels; 15 % of the screen height
  engine::Event<> swipeLeft;

  // One frame's look at the pointer; Update calls it.
  void Track(bool down, bool held, bool up, engine::Vector2 position);
  static bool IsSwipeLeft(engine::Vector3 from, engine::Vector3 to, float dragDistance);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
