#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/component_kinds.h"

namespace engine {

class Canvas;

// The layout rectangle of an interface object, relative to its parent's rectangle. Every
// widget object carries one; the object holding the Canvas fills the screen. Units are the
// canvas's reference pixels (2560 x 1440 at any window size in "scale with screen size"). The
// object's transform local scale scales the rectangle around its pivot; its transform
// position is not used.
class RectTransform : public Component {
 public:
  RectTransform() { ComponentKinds::CountChange(); }
  ~RectTransform() override { ComponentKinds::CountChange(); }

  Vector2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rectangle, from its bottom-left
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};    // 0..1 of this rectangle
  Vector2 anchoredPosition;     // pivot offset from the anchor reference point
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span

  // The rectangle on screen, in pixels with the origin bottom-left.
  Rect ScreenRect() const;
  // Screen pixels per local unit of this rectangle (canvas scale times the local scales).
  Vector2 PixelsPerUnit() const;
  // Width and height in local units.
  Vector2 Size() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

  // The pivot relative to the parent's pivot, in the parent's units (what a transform's
  // local position is for a non-interface object). Setting it moves anchoredPosition.
  Vector2 LocalPosition() const;
  void SetLocalPosition(Vector2 local);

  // Anchors and pivot at the same point, with a fixed size.
  void SetAnchors(Vector2 anchorAndPivot, Vector2 size);
  // Anchors spanning the parent, inset by `inset` units on every side.
  void Stretch(float inset = 0);

  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // Where a rectangle lies on screen and how large its units are there.
  struct Frame {
    Rect rect;           // screen pixels
    Vector2 unit{1, 1};  // pixels per local unit
  };
  // What a child of an object without a rectangle is laid out in.
  static constexpr Frame kNoParentFrame{{0, 0, 0, 0}, {1, 1}};
  // The frame of an object that holds `canvas`: the whole screen.
  static Frame CanvasFrame(const Canvas& canvas);
  // This rectangle's frame inside its parent's, for an object without a canvas. A walk down
  // the tree (the pointer raycast) passes each object's frame to its children instead of
  // composing the whole chain again for every rectangle.
  Frame FrameIn(const Frame& parent) const;

 private:
  Frame ComputeFrame() const;
};

}  // namespace engine
