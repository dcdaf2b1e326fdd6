#include "engine/ui/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/component_kinds.h"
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

// What the pointer walk needs of one object, from one look at each of its components: the
// first of each kind, as GetComponent would find it.
struct RaycastParts {
  const Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;
  const RectMask* mask = nullptr;
  bool hasGraphic = false;
};

RaycastParts PartsOf(const SceneObject& object) {
  RaycastParts parts;
  for (const auto& component : object.Components()) {
    const std::uint8_t kinds = ComponentKinds::Of(*component);
    if (!kinds) continue;
    const Component* c = component.get();
    if ((kinds & ComponentKinds::kCanvas) && !parts.canvas) {
      parts.canvas = static_cast<const Canvas*>(c);
    }
    if ((kinds & ComponentKinds::kRectTransform) && !parts.rect) {
      parts.rect = static_cast<const RectTransform*>(c);
    }
    if ((kinds & ComponentKinds::kRectMask) && !parts.mask) {
      parts.mask = static_cast<const RectMask*>(c);
    }
    if (kinds & ComponentKinds::kGraphic) parts.hasGraphic = true;
  }
  return parts;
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

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  if (!isActiveAndEnabled()) return nullptr;
  return RaycastObject(gameObject(), screenPoint, RectTransform::kNoParentFrame, true);
}

// Walks against draw order (children last to first, then the object's own graphics last to
// first), so the first hit is the graphic drawn on top. Each object's frame comes from its
// parent's on the way down. A mask hides its object's descendants, not the object's graphics.
Graphic* Canvas::RaycastObject(const SceneObject& object, Vector2 point,
                               const RectTransform::Frame& parentFrame, bool isRoot) const {
  if (!object.activeSelf()) return nullptr;
  const RaycastParts parts = PartsOf(object);
  if (!isRoot && parts.canvas) return nullptr;
  // Without a rectangle of its own the object's children are laid out in an empty one.
  RectTransform::Frame frame = RectTransform::kNoParentFrame;
  if (parts.rect) {
    frame = parts.canvas ? RectTransform::CanvasFrame(*parts.canvas)
                         : parts.rect->FrameIn(parentFrame);
  }
  const bool clipped =
      parts.rect && parts.mask && parts.mask->enabled() && !frame.rect.Contains(point);
  if (!clipped) {
    for (std::size_t i = object.childCount(); i-- > 0;) {
      if (Graphic* hit = RaycastObject(object.GetChild(i), point, frame, false)) return hit;
    }
  }
  if (!parts.hasGraphic) return nullptr;
  const auto& components = object.Components();
  for (std::size_t i = components.size(); i-- > 0;) {
    if (!(ComponentKinds::Of(*components[i]) & ComponentKinds::kGraphic)) continue;
    auto* graphic = static_cast<Graphic*>(components[i].get());
    if (!graphic->enabled() || !graphic->raycastTarget) continue;
    if (!parts.rect) {
      // Its rectangle went missing; the graphic finds (or makes) one as it always did.
      if (graphic->Raycast(point)) return graphic;
      continue;
    }
    Graphic::KnownRectScope known(object, frame.rect);
    if (graphic->Raycast(point)) return graphic;
  }
  return nullptr;
}

}  // namespace engine
