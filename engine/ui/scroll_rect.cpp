/*
 * Moves the content's anchoredPosition in answer to drags, the wheel and its own velocity, and
 * keeps it to the view's edges as movementType asks. View and content rectangles are brought from
 * screen pixels into the units of the content's parent, so their differences can be added to the
 * position directly. The drag handlers make the content follow the pointer, while LateUpdate
 * measures the velocity during a drag and spends it after the release. It ends by comparing the
 * bounds with those of the frame before to decide on onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

// Over-stretching meets growing resistance; it never exceeds the view's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Pulling 100 past the edge of a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5; the sign
  // follows the stretch.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretching);
}

// Critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // A step that would pass the target stops on it with speed 0, so the spring does not swing to
  // the other side. The division needs a dt above zero, which LateUpdate checks before it calls
  // Coast.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = (result - target) / dt;
  }
  return result;
}

bool SameBounds(Vector2 a, Vector2 b) {
  return (a - b).sqrMagnitude() < 1e-8f;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Pointer movement arrives in screen pixels; the content moves in its parent's units.
Vector2 ScrollRect::UnitsPerPixel() const {
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  Vector2 ppu = parent ? parent->PixelsPerUnit() : Vector2{1, 1};
  return {ppu.x != 0 ? 1 / ppu.x : 0, ppu.y != 0 ? 1 / ppu.y : 0};
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = ViewRect();
  if (!v) return {};
  Rect r = v->ScreenRect();
  Vector2 k = UnitsPerPixel();
  return {{r.x * k.x, r.y * k.y}, {(r.x + r.width) * k.x, (r.y + r.height) * k.y}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  Rect r = c->ScreenRect();
  Vector2 k = UnitsPerPixel();
  Bounds b{{r.x * k.x, r.y * k.y}, {(r.x + r.width) * k.x, (r.y + r.height) * k.y}};
  // Content smaller than the view is handled as if it filled the view, aligned by its pivot.
  Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Get(view.size(), axis) - Get(b.size(), axis);
    if (excess > 0) {
      // The missing length is shared out by the pivot: content of 300 in a view of 500 with pivot
      // 1 gets all 200 added at its low end, so its high end is the one held to the view's edge.
      float p = Get(c->pivot, axis);
      Set(b.min, axis, Get(b.min, axis) - excess * p);
      Set(b.max, axis, Get(b.max, axis) + excess * (1 - p));
    }
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  const bool moves[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    float lo = Get(c.min, axis) + Get(delta, axis);
    float hi = Get(c.max, axis) + Get(delta, axis);
    // ContentBounds is never smaller than the view, so a gap can open at one end only. With a view
    // of 0..500 and content of 0..800, a delta of 30 opens a gap at the low end and gives an
    // offset of -30.
    if (lo > Get(view.min, axis)) {
      Set(offset, axis, Get(view.min, axis) - lo);
    } else if (hi < Get(view.max, axis)) {
      Set(offset, axis, Get(view.max, axis) - hi);
    }
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    // With content of 800 in a view of 500, 300 is hidden; a content minimum 75 below the view's
    // gives 0.25. When nothing is hidden there is nothing to divide by, and the value is 0 or 1.
    float hidden = Get(c.size(), axis) - Get(view.size(), axis);
    float value = hidden > 1e-4f ? (Get(view.min, axis) - Get(c.min, axis)) / hidden
                                 : (Get(view.min, axis) > Get(c.min, axis) ? 1.0f : 0.0f);
    Set(result, axis, value);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedAxis(value.x, 0);
  SetNormalizedAxis(value.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds();
  Bounds b = ContentBounds();
  float hidden = Get(b.size(), axis) - Get(view.size(), axis);
  float targetMin = Get(view.min, axis) - value * hidden;
  float shift = targetMin - Get(b.min, axis);
  // A shift this small changes nothing, and the velocity is left alone too. A larger one also
  // clears the axis's velocity, or a glide still running would carry the content away from the
  // requested place.
  if (std::fabs(shift) <= 0.01f) return;
  Vector2 position = c->anchoredPosition;
  Set(position, axis, Get(position, axis) + shift);
  c->anchoredPosition = position;
  Set(velocity, axis, 0);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
  // Ends a running glide before any drag has begun.
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content) return;
  Vector2 k = UnitsPerPixel();
  pointerStart = {eventData.position.x * k.x, eventData.position.y * k.y};
  contentStart = content->anchoredPosition;
  dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging || !isActiveAndEnabled() || !content) return;
  Vector2 k = UnitsPerPixel();
  Vector2 cursor{eventData.position.x * k.x, eventData.position.y * k.y};
  // Measured from the start of the drag rather than from the last event, so what the edges held
  // back earlier does not add up, and the content meets the pointer again once it returns.
  Vector2 position = contentStart + (cursor - pointerStart);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The offset has just put the content back on the edge; taking away its damped part lets it
    // stand a little outside. With an offset of -100 in a view of 500, it ends about 49.5 past the
    // edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
  dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content) return;
  Vector2 delta = eventData.scrollDelta;
  // A wheel scrolls whichever axis the area has.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  // This runs before the sign of y is flipped, so in a horizontal area a wheel step of +1 moves
  // the content by +40 at the default sensitivity.
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  delta.y = -delta.y;  // wheel up shows what is above
  Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition);
  SetContentPosition(position);
}

void ScrollRect::Start() {
  if (content) previousPosition = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
  dragging = false;
  velocity = {};
  // After the component is enabled again, the first frame only records the bounds and does not
  // invoke onValueChanged.
  havePrevious = false;
}

void ScrollRect::Coast(Vector2& position, Vector2 offset, float dt) {
  for (int axis = 0; axis < 2; ++axis) {
    float speed = Get(velocity, axis);
    // Outside the bounds the spring takes over from the glide and starts with its speed, so the
    // motion does not jump.
    if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
      float at = Get(position, axis);
      Set(position, axis, SmoothDamp(at, at + Get(offset, axis), speed, elasticity, dt));
      if (std::fabs(speed) < 1) speed = 0;
    } else if (inertia) {
      // The power makes the slowdown independent of the frame rate: at 0.135, a speed of 1000 is
      // about 367 after half a second. Below 1 it is cut to zero, as the decay alone would take
      // very long to get there.
      speed *= std::pow(decelerationRate, dt);
      if (std::fabs(speed) < 1) speed = 0;
      Set(position, axis, Get(position, axis) + speed * dt);
    } else {
      speed = 0;
    }
    Set(velocity, axis, speed);
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // During a drag the pointer alone places the content, so neither spring nor glide may run.
  if (!dragging && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = c->anchoredPosition;
    Coast(position, offset, dt);
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging && inertia && dt > 0) {
    // This must come before StateChanged, which overwrites previousPosition. Blending by dt * 10,
    // or 0.2 at a dt of 0.02, evens out jerky frames, and a pointer that rests before the release
    // lets the velocity die away.
    Vector2 fresh = (c->anchoredPosition - previousPosition) / dt;
    velocity = Vector2::Lerp(velocity, fresh, dt * 10);
  }
  if (StateChanged()) onValueChanged.Invoke(normalizedPosition());
}

// Remembers this frame's bounds; true if the content or the view moved since last frame.
bool ScrollRect::StateChanged() {
  Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  Vector2 position = content->anchoredPosition;
  bool changed = !havePrevious || !SameBounds(position, previousPosition) ||
                 !SameBounds(view.min, previousView.min) ||
                 !SameBounds(view.max, previousView.max) ||
                 !SameBounds(c.min, previousContent.min) || !SameBounds(c.max, previousContent.max);
  // The first frame only records where the area starts.
  bool report = changed && havePrevious;
  // Stored whether or not a change is reported, since the next frame's drag velocity is measured
  // from this position.
  previousPosition = position;
  previousView = view;
  previousContent = c;
  havePrevious = true;
  return report;
}

}  // namespace engine
