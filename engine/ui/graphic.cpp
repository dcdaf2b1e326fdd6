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

bool Graphic::Raycast(Vector2 screenPoint) const {
  return rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace engine
