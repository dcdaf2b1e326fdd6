#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace game {

// A pull-up drawer: a vertical scroll area whose content is the drawer. Dragging it a little
// way up flings it open, a little way down flings it shut; a tap toggles it. While it is open
// `blockingImage` catches the touches meant for what lies behind it.
class QuestLogPanel : public engine::Component {
 public:
  // Normalized vertical position 1 shows the drawer shut, 0 fully open.
  engine::Ref<engine::ScrollRect> scrollRect;
  bool extended = false;
  // True during a fling: the drawer ignores its own movement until the fling reaches an end
  // or kRestSeconds of real time have passed, so the fling cannot turn itself round.
  bool scrolling = false;
  engine::Ref<engine::Image> blockingImage;
  // The drawer's own close button, shown while it is open; may be empty.
  engine::Ref<engine::SceneObject> closeButton;

  // Bound to the drawer's handle button.
  void OnClick();
  // Shuts an open drawer (its close button, the back key); a shut one stays shut.
  void Close() {
    if (extended) OnClick();
  }
  // Bound to the scroll area's value changes.
  void OnDrag(engine::Vector2 v);

  // Canvas units per second of a fling.
  static constexpr float kFlingSpeed = 3000;
  static constexpr float kRestSeconds = 3;

 private:
  void Fling(bool open);
  // The blocker and the close button follow `extended`.
  void ShowOpen(bool open);

  engine::Coroutine restTimer;
};

}  // namespace game
