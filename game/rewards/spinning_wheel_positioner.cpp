/*
 * Fits the prize wheel to the screen by scaling one rectangle. Start places it once, and
 * LateUpdate compares the canvas's screen size with `placedFor` and places it again only when they
 * differ.
 */
#include "game/rewards/spinning_wheel_positioner.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SpinningWheelPositioner::Start() {
  Place();
}

void SpinningWheelPositioner::LateUpdate() {
  const engine::Canvas* canvas = rectTransform ? rectTransform->canvas() : nullptr;
  if (canvas && canvas->ScreenSize() != placedFor) Place();
}

void SpinningWheelPositioner::Place() {
  if (!rectTransform) return;
  engine::Canvas* canvas = rectTransform->canvas();
  if (!canvas) return;
  engine::RectTransform& grown = scaled ? *scaled : *rectTransform;
  placedFor = canvas->ScreenSize();
  const float pixelsPerUnit = canvas->scaleFactor();
  if (pixelsPerUnit <= 0) return;
  // Measured at scale 1, in the canvas's units, where the screen's size is known too.
  grown.transform().SetLocalScale({1, 1, 1});
  // Pixels divided by the scale factor give canvas units; the scale must be 1 here, or the
  // previous result would be counted in again.
  const float side = rectTransform->ScreenRect().height / pixelsPerUnit;
  const engine::Rect outer = grown.ScreenRect();
  const engine::Vector2 screen = placedFor / pixelsPerUnit;
  const engine::Vector2 size{outer.width / pixelsPerUnit, outer.height / pixelsPerUnit};
  if (side <= 0 || size.x <= 0 || size.y <= 0) return;
  // The tightest limit wins. With both shares at 1, a 1920 by 1080 screen, a wheel of 600 and a
  // card of 1200 by 800 give 1.8, 1.6 and 1.35, so 1.35 is used.
  const float scale = std::min({heightShare * screen.y / side, screenFill * screen.x / size.x,
                                screenFill * screen.y / size.y});
  grown.transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
