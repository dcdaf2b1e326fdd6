#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace game {

// Measures a two-finger pinch for the world map zoom. Results of the last Calculate() are kept
// in the two statics; the other constants belong to the same gesture family and stay unused.
class DetectTouchMovement {
 public:
  static constexpr float pinchTurnRatio = engine::Mathf::PI / 2;
  static constexpr float minTurnAngle = 0;
  static constexpr float pinchRatio = 1;
  static constexpr float minPinchDistance = 0;
  static constexpr float panRatio = 1;
  static constexpr float minPanDistance = 0;

  static inline float pinchDistance = 0;       // between the two fingers now, pixels
  static inline float pinchDistanceDelta = 0;  // change since the previous frame, pixels

  static void Calculate();
  // The measurement for two touches; Calculate feeds it the engine's touches.
  static void Calculate(const engine::Touch& a, const engine::Touch& b);

  static void ResetStaticsForTesting() { pinchDistance = pinchDistanceDelta = 0; }
};

}  // namespace game
