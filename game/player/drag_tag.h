#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

// Swings the character's tag against the direction of motion, smoothed by a critically damped
// spring. Runs every frame except while the game is paused.
class DragTag : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> flutterTag;  // the tag sprite's object
  engine::Ref<engine::Rigidbody2D> rb;          // the character's body
  float rotVelocity = 0;                        // smoothing state, degrees per second
  float lastRawAngle = 0;                       // degrees
  float dampingFactor = 3;                      // smoothing time in frame times
  bool lastDirection = false;                   // moving right

  // The critically damped spring step (Game Programming Gems 4): returns the new value and
  // updates `velocity`; never overshoots the target.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float step);
  // The undamped angle for a velocity: -90 falling straight down, 0 level, +90 straight up.
  static float TargetAngle(engine::Vector2 velocity);
  // One frame of `frameTime` seconds; Update calls it.
  void Swing(float frameTime);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
