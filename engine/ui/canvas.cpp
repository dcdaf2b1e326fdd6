#include "engine/ui/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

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

// Counts every change to EnabledCanvases(), so the pointer order can tell it is still current.
std::uint64_t& EnabledCanvasesChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

// The rectangle that clips the object's descendants, or nullptr.
const RectTransform* MaskRect(const SceneObject& object) {
  const RectMask* mask = object.GetComponent<RectMask>();
  return mask && mask->enabled() ? object.GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Asked for by every rectangle on every walk; the logarithms are worth keeping while the
// screen and the scaling settings stay as they were.
float Canvas::scaleFactor() const {
  const std::uint32_t inputs[7] = {static_cast<std::uint32_t>(scaleMode),
                                   std::bit_cast<std::uint32_t>(referenceResolution.x),
                                   std::bit_cast<std::uint32_t>(referenceResolution.y),
                                   std::bit_cast<std::uint32_t>(matchWidthOrHeight),
                                   std::bit_cast<std::uint32_t>(constantScaleFactor),
                                   std::bit_cast<std::uint32_t>(screenSize.x),
                                   std::bit_cast<std::uint32_t>(screenSize.y)};
  if (scaleMemo.valid && std::equal(std::begin(inputs), std::end(inputs), scaleMemo.inputs)) {
    return scaleMemo.factor;
  }
  std::copy(std::begin(inputs), std::end(inputs), scaleMemo.inputs);
  scaleMemo.factor = ComputeScaleFactor();
  scaleMemo.valid = true;
  return scaleMemo.factor;
}

float Canvas::ComputeScaleFactor() const {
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
  ++EnabledCanvasesChanges();
  // Every canvas is a layer of its own; a parent canvas skips nested ones when it draws.
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->AddScreenLayer(this);
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(), this);
  ++EnabledCanvasesChanges();
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->RemoveScreenLayer(this);
}

const std::vector<Canvas*>& Canvas::ByPointerPriority() {
  struct Order {
    std::vector<Canvas*> canvases;
    std::vector<int> sortingOrders;  // of `canvases`, when they were sorted
    std::uint64_t changes = ~std::uint64_t{0};
  };
  static Order order;
  bool current = order.changes == EnabledCanvasesChanges();
  for (std::size_t i = 0; current && i < order.canvases.size(); ++i) {
    current = order.canvases[i]->sortingOrder == order.sortingOrders[i];
  }
  if (current) return order.canvases;
  order.canvases.assign(EnabledCanvases().rbegin(), EnabledCanvases().rend());
  std::stable_sort(order.canvases.begin(), order.canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  order.sortingOrders.clear();
  for (const Canvas* c : order.canvases) order.sortingOrders.push_back(c->sortingOrder);
  order.changes = EnabledCanvasesChanges();
  return order.canvases;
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

const RaycastTree& Canvas::CurrentRaycastTree() const {
  if (!raycastTree.IsCurrent()) raycastTree.Build(gameObject());
  return raycastTree;
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  if (!isActiveAndEnabled()) return nullptr;
  Graphic* hit = CurrentRaycastTree().Raycast(screenPoint);
  // A graphic that had to give itself a rectangle changed the tree under the walk; the
  // answer is the one for the tree as it is now.
  if (!raycastTree.IsCurrent()) hit = CurrentRaycastTree().Raycast(screenPoint);
  return hit;
}

}  // namespace engine
