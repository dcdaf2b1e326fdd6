#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Selectable;
}  // namespace engine

namespace game {

// Shows where a menu walked with the d-pad or the arrow keys stands: four berry corners just
// outside the focused button or switch, on every page, card and popup. It lives with the run's
// managers and follows the event system's focus; the corners ride on the focused widget, so they
// draw over it and go with it when it is destroyed (they are made again for the next one).
class FocusFrame : public engine::Component {
 public:
  // Reference pixels: the side of a corner, and how far the corners stand off the widget's edges.
  static constexpr float kCornerSide = 48;
  static constexpr float kOutside = 14;

  // The corners' object while they show, else nullptr.
  engine::SceneObject* Shown() const;

 protected:
  void LateUpdate() override;

 private:
  engine::SceneObject& Build();

  engine::Ref<engine::SceneObject> frame;
  engine::Ref<engine::Selectable> around;
};

}  // namespace game
