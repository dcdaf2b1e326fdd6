#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

// A bar beside a vertical scroll list that shows how much of the list is in view and where:
// the sign that the list holds more than it shows. It lives on the bar's track, a rectangle as
// tall as the list's view; the thumb is anchored at the track's top. Hidden when all of the list
// fits.
class ScrollThumb : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> thumb;
  // Track units; a very long list keeps a thumb a finger can see.
  static constexpr float kMinimumLength = 80;

 protected:
  void LateUpdate() override;
};

}  // namespace game
