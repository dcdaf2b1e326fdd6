#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

// What the event system knows about one pointer (the mouse or a finger) while it routes an
// event. Handlers may read it and may change `eligibleForClick` or `useDragThreshold`.
struct PointerEventData {
  // The mouse is kMouseId; a finger carries its finger id.
  static constexpr int kMouseId = -1;

  int pointerId = kMouseId;
  Vector2 position;                  // screen pixels, origin bottom-left
  Vector2 delta;                     // pixels moved since the previous frame
  Vector2 pressPosition;             // where the pointer went down
  Vector2 scrollDelta;               // wheel movement of this frame
  Ref<SceneObject> pointerEnter;     // topmost object under the pointer that got an enter
  Ref<SceneObject> rawPointerPress;  // the object hit when the pointer went down
  Ref<SceneObject> pointerPress;     // the object that took the pointer down (or the click)
  Ref<SceneObject> pointerDrag;      // the object that takes the drag events
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;  // the pointer is held
};

}  // namespace engine
