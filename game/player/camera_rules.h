#pragma once

#include <optional>

namespace game {

// The follow rules of the level camera as plain arithmetic: a dead-zone box around the camera,
// a height band and the level's side boundaries. World units throughout.
struct CameraRules {
  // New target coordinate on one axis: the camera moves only when the followed point leaves the
  // dead zone of half-size `threshold` around `camera`, and then just far enough to hold it on
  // the zone's edge.
  static float DeadZone(float camera, float point, float threshold, float target);
  static float ClampHeight(float y, float minHeight, float maxHeight);
  // The view's edge never passes a boundary: the centre stays half a view inside it. Left is
  // applied after right, so when the boundaries are closer than the view is wide, left wins.
  static float ClampRight(float x, float rightBoundary, float frustumWidth);
  static float ClampLeft(float x, float leftBoundary, float frustumWidth);
  static bool PastRight(float pointX, std::optional<float> rightBoundary);
  static bool PastLeft(float pointX, std::optional<float> leftBoundary);
};

}  // namespace game
