#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_texture_cache.h"

namespace engine {

namespace {

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The rectangle that clips the object's descendants, or nullptr.
const RectTransform* MaskRect(const SceneObject& object) {
  const RectMask* mask = object.GetComponent<RectMask>();
  return mask && mask->enabled() ? object.GetComponent<RectTransform>() : nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  if (scaleMode == CanvasScaleMode::FitReference) return std::exp2(std::min(logWidth, logHeight));
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  // Every canvas is a layer of its own; a parent canvas skips nested ones when it draws.
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->AddScreenLayer(this);
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(), this);
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->RemoveScreenLayer(this);
}

std::vector<Canvas*> Canvas::ByPointerPriority() {
  std::vector<Canvas*> order(EnabledCanvases().rbegin(), EnabledCanvases().rend());
  std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder > b->sortingOrder;
  });
  return order;
}

void Canvas::DrawScreen(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) {
  if (!isActiveAndEnabled()) return;
  SetScreenSize({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
  UiTextureCache::BeginDraw(renderer);
  UiPainter painter(renderer, pixelWidth, pixelHeight);
  DrawObject(gameObject(), painter, true);
}

void Canvas::DrawObject(SceneObject& object, UiPainter& painter, bool isRoot) {
  if (!object.activeSelf()) return;
  // A nested canvas is a layer of its own, drawn in its own sort order.
  if (!isRoot && object.GetComponent<Canvas>()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->enabled()) graphic->Draw(painter);
  }
  const RectTransform* mask = MaskRect(object);
  if (mask) painter.PushClip(mask->ScreenRect());
  for (std::size_t i = 0; i < object.childCount(); ++i)
    DrawObject(object.GetChild(i), painter, false);
  if (mask) painter.PopClip();
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  Graphic* hit = nullptr;
  if (isActiveAndEnabled()) RaycastObject(gameObject(), screenPoint, true, hit);
  return hit;
}

// Walks in draw order and keeps the last hit, which is the one drawn on top.
void Canvas::RaycastObject(const SceneObject& object, Vector2 point, bool isRoot,
                           Graphic*& hit) const {
  if (!object.activeSelf()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->enabled() && graphic->raycastTarget && graphic->Raycast(point)) {
      hit = graphic;
    }
  }
  const RectTransform* mask = MaskRect(object);
  if (mask && !mask->ContainsScreenPoint(point)) return;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    RaycastObject(object.GetChild(i), point, false, hit);
  }
}

}  // namespace engine
