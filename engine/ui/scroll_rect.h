#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

// A scroll area: dragging moves `content` inside `viewport`; after a release the content
// glides on (inertia) and springs back inside the bounds (elastic). Runs on real time, so it
// keeps working in menus while the game's time scale is 0. Subclasses that override a hook
// call the base version for the standard behaviour.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // Defaults to this object's rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back (smoothing time).
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity left after one second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 40;
  // Canvas units per second of the content.
  Vector2 velocity;
  // Invoked with the normalized position whenever the content moved during a frame.
  Event<Vector2> onValueChanged;

  // 0..1 per axis: (0, 0) shows the bottom-left end of the content, (1, 1) the top-right.
  // Past the ends (an elastic overshoot) the values leave 0..1.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Bounds in the content's parent units.
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  Vector2 UnitsPerPixel() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to be back inside the bounds after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedAxis(float value, int axis);
  void Coast(Vector2& position, Vector2 offset, float dt);
  bool StateChanged();

  bool dragging = false;
  Vector2 pointerStart;
  Vector2 contentStart;
  Vector2 previousPosition;
  Bounds previousView;
  Bounds previousContent;
  bool havePrevious = false;
};

}  // namespace engine
