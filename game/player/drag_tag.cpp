/*
 * Turns the body's velocity into an angle for the tag each frame and eases towards it. Swing
 * carries the spring's speed, the last target angle and the last direction from frame to frame.
 * The spring starts from the last target, not from the angle last shown.
 */
#include "game/player/drag_tag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

float DragTag::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float step) {
  const float omega = 2 / smoothTime;
  const float x = omega * step;
  // Approximates exp(-x), the spring's decay over one step.
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float d = current - target;
  const float t = (velocity + omega * d) * step;
  velocity = (velocity - omega * t) * e;
  float a = target + (d + t) * e;
  // The result has passed the target, so it is pinned there and the spring stops.
  if ((target - current > 0) == (a > target)) {
    a = target;
    velocity = 0;
  }
  return a;
}

float DragTag::TargetAngle(engine::Vector2 v) {
  const float m = v.magnitude();
  // A velocity of (1, 1) gives a cosine of -0.707, so 135 - 90 = 45 degrees. A zero vector would
  // divide by zero; Swing replaces it first.
  const float cosine = std::clamp(-v.y / m, -1.0f, 1.0f);
  return std::acos(cosine) * engine::Mathf::Rad2Deg - 90;
}

void DragTag::Start() {
  if (rb) lastDirection = rb->velocity().x > 0;
}

void DragTag::Update() {
  if (engine::Time::timeScale() == 0) return;
  Swing(engine::Time::deltaTime());
}

void DragTag::Swing(float frameTime) {
  engine::Vector2 v = rb ? rb->velocity() : engine::Vector2{};
  if (v == engine::Vector2{}) {
    v = {1, 0};
    lastRawAngle = 0;
    lastDirection = true;
  }
  const float target = TargetAngle(v);
  float current = lastRawAngle;
  if (lastDirection != (v.x > 0)) {
    // The character turned: the swing restarts from the side it was leaning to.
    rotVelocity = 0;
    current = lastRawAngle < 0 ? -90.0f : 90.0f;
    lastRawAngle = current;
  }
  // A zero frame time would make the spring's smoothing time zero.
  const float a =
      frameTime > 0 ? SmoothDamp(current, target, rotVelocity, frameTime * dampingFactor, frameTime)
                    : current;
  if (flutterTag) flutterTag->transform.SetLocalRotation(a);
  lastDirection = v.x > 0;
  lastRawAngle = target;
}

}  // namespace game
