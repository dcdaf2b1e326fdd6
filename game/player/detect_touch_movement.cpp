/*
 * Compares the distance between two fingers now with that one frame earlier, leaving both results
 * at zero unless exactly two touch and at least one moved.
 */
#include "game/player/detect_touch_movement.h"

#include <cmath>

namespace game {

void DetectTouchMovement::Calculate() {
  pinchDistance = pinchDistanceDelta = 0;
  if (engine::Input::touchCount() != 2) return;
  Calculate(engine::Input::GetTouch(0), engine::Input::GetTouch(1));
}

void DetectTouchMovement::Calculate(const engine::Touch& a, const engine::Touch& b) {
  pinchDistance = pinchDistanceDelta = 0;
  if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;
  pinchDistance = engine::Vector2::Distance(a.position, b.position);
  // Fingers at 0 and 100 that moved by -5 and 5 were 90 apart, so the delta is 10: positive when
  // spreading.
  const float previous =
      engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  pinchDistanceDelta = pinchDistance - previous;
  if (!(std::fabs(pinchDistanceDelta) > minPinchDistance)) pinchDistance = pinchDistanceDelta = 0;
}

}  // namespace game
