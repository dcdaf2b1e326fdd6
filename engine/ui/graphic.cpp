/*
 * Supplies what graphics share: the tinted colour, a rectangle that is created when absent, and
 * the default hit test. That test normally asks the RectTransform, but inside a KnownRectScope for
 * the same object it uses the rectangle the scope holds.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::DrawColor() const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
          color.a * stateTint.a};
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) rect = &gameObject().AddComponent<RectTransform>();
  return *rect;
}

namespace {

// The object whose rectangle the current KnownRectScope holds, or nullptr.
const SceneObject* knownObject = nullptr;
Rect knownRect;

}  // namespace

// The previous pair is saved so that scopes can nest; they must end in reverse order of creation.
Graphic::KnownRectScope::KnownRectScope(const SceneObject& object, const Rect& screenRect)
    : previousObject(knownObject), previousRect(knownRect) {
  knownObject = &object;
  knownRect = screenRect;
}

Graphic::KnownRectScope::~KnownRectScope() {
  knownObject = previousObject;
  knownRect = previousRect;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  // Another object's graphic ignores the scope and works out its own rectangle.
  if (knownObject == &gameObject()) return knownRect.Contains(screenPoint);
  return rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace engine
