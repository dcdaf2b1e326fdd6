#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace game {

// Sizes the prize wheel to the screen: `rectTransform`, the wheel's square, is shown
// `heightShare` of the screen's height high. It gets there by scaling `scaled` (the card the
// wheel lies on, or the wheel itself when unset) as one piece, so whatever sits beside the wheel
// grows with it and keeps its place; and `scaled` never grows past `screenFill` of the screen's
// width or height, so a narrow or tall window shrinks the wheel rather than cutting the card off.
// Laid out before the first frame and again whenever the screen changes size.
class SpinningWheelPositioner : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> scaled;
  float heightShare = 1;
  float screenFill = 1;

  // Lays the wheel out for the screen its canvas has now.
  void Place();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector2 placedFor;
};

}  // namespace game
