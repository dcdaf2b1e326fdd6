/*
 * Works out one camera coordinate per call from its arguments alone, with no state kept between
 * calls.
 */
#include "game/player/camera_rules.h"

#include <algorithm>

namespace game {

// With camera 10, point 6 and threshold 3 the gap of 4 is too wide, so the result is 9. Inside the
// zone the earlier target stands.
float CameraRules::DeadZone(float camera, float point, float threshold, float target) {
  if (camera - point > threshold) return point + threshold;
  if (camera - point < -threshold) return point - threshold;
  return target;
}

float CameraRules::ClampHeight(float y, float minHeight, float maxHeight) {
  // std::clamp needs a low bound that is not above the high one, so an inverted band collapses to
  // minHeight.
  return std::clamp(y, minHeight, std::max(minHeight, maxHeight));
}

float CameraRules::ClampRight(float x, float rightBoundary, float frustumWidth) {
  const float limit = rightBoundary - frustumWidth / 2;
  return x > limit ? limit : x;
}

float CameraRules::ClampLeft(float x, float leftBoundary, float frustumWidth) {
  const float limit = leftBoundary + frustumWidth / 2;
  return x < limit ? limit : x;
}

bool CameraRules::PastRight(float pointX, std::optional<float> rightBoundary) {
  return rightBoundary && pointX > *rightBoundary;
}

bool CameraRules::PastLeft(float pointX, std::optional<float> leftBoundary) {
  return leftBoundary && pointX < *leftBoundary;
}

}  // namespace game
