/*
 * Works out where an interface rectangle lies on screen and converts between its layout fields and
 * local positions. ComputeFrame climbs the parents until it meets a canvas or a parent without a
 * rectangle, and FrameIn then applies each level's anchors, size and scale on the way back down.
 * No result is stored, so each query repeats the climb and sees the fields as they are now.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  SceneObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
  Vector2 screen = canvas.ScreenSize();
  float s = canvas.scaleFactor();
  return {{0, 0, screen.x, screen.y}, {s, s}};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  if (Canvas* own = GetComponent<Canvas>()) return CanvasFrame(*own);
  RectTransform* p = parentRect();
  return FrameIn(p ? p->ComputeFrame() : kNoParentFrame);
}

// In a parent of 1280 x 720 pixels at the origin with unit 0.5, the default fields and a local
// scale of 2 put the pivot at (640, 360), make the size (100 * 0.5) * 2 = 100 pixels and the unit
// 1, so the corner is at (590, 310).
RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
  const Rect& pr = parent.rect;
  Vector2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vector2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  Vector2 span = hi - lo;
  Vector2 scale = transform().localScale();
  Vector2 unit{parent.unit.x * scale.x, parent.unit.y * scale.y};
  Vector2 pivotAt{lo.x + span.x * pivot.x + anchoredPosition.x * parent.unit.x,
                  lo.y + span.y * pivot.y + anchoredPosition.y * parent.unit.y};
  // The anchors' span is measured in the parent's pixels; the local scale stretches all of it.
  Vector2 size{(span.x + sizeDelta.x * parent.unit.x) * scale.x,
               (span.y + sizeDelta.y * parent.unit.y) * scale.y};
  return {{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y}, unit};
}

Rect RectTransform::ScreenRect() const {
  return ComputeFrame().rect;
}

Vector2 RectTransform::PixelsPerUnit() const {
  return ComputeFrame().unit;
}

Vector2 RectTransform::Size() const {
  Frame f = ComputeFrame();
  // The local scale is in both the pixels and the unit, so it cancels out; a scale of zero gives 0
  // instead of a division by zero.
  return {f.unit.x != 0 ? f.rect.width / f.unit.x : 0,
          f.unit.y != 0 ? f.rect.height / f.unit.y : 0};
}

Vector2 RectTransform::LocalPosition() const {
  RectTransform* p = parentRect();
  if (!p || GetComponent<Canvas>()) return {};
  Vector2 ps = p->Size();
  Vector2 anchorRef{ps.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                    ps.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  Vector2 parentPivot{ps.x * p->pivot.x, ps.y * p->pivot.y};
  return anchorRef + anchoredPosition - parentPivot;
}

void RectTransform::SetLocalPosition(Vector2 local) {
  anchoredPosition += local - LocalPosition();
}

void RectTransform::SetAnchors(Vector2 anchorAndPivot, Vector2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // The anchors already span the whole parent, so in one 200 wide an inset of 10 leaves 200 - 20 =
  // 180, centred.
  sizeDelta = {-2 * inset, -2 * inset};
}

}  // namespace engine
