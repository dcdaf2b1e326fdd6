#include "engine/ui/raycast_tree.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"

namespace engine {

bool RaycastTree::IsCurrent() const {
  return hierarchyChanges == SceneObject::HierarchyChanges() &&
         componentChanges == ComponentKinds::Changes();
}

void RaycastTree::Build(const SceneObject& canvasObject) {
  nodes.clear();
  graphics.clear();
  Add(canvasObject, -1, true);
  frames.resize(nodes.size());
  firstRaycaster = nullptr;
  for (const auto& component : canvasObject.Components()) {
    if (ComponentKinds::Of(*component) & ComponentKinds::kGraphicRaycaster) {
      firstRaycaster = static_cast<const GraphicRaycaster*>(component.get());
      break;
    }
  }
  hierarchyChanges = SceneObject::HierarchyChanges();
  componentChanges = ComponentKinds::Changes();
}

void RaycastTree::Add(const SceneObject& object, std::int32_t parent, bool isRoot) {
  Node node;
  node.object = &object;
  node.parent = parent;
  node.firstGraphic = static_cast<std::uint32_t>(graphics.size());
  const Canvas* canvas = nullptr;
  for (const auto& component : object.Components()) {
    const std::uint8_t kinds = ComponentKinds::Of(*component);
    Component* c = component.get();
    if ((kinds & ComponentKinds::kCanvas) && !canvas) canvas = static_cast<const Canvas*>(c);
    if ((kinds & ComponentKinds::kRectTransform) && !node.rect) {
      node.rect = static_cast<const RectTransform*>(c);
    }
    if ((kinds & ComponentKinds::kRectMask) && !node.mask) {
      node.mask = static_cast<const RectMask*>(c);
    }
    if (kinds & ComponentKinds::kGraphic) graphics.push_back(static_cast<Graphic*>(c));
  }
  // A nested canvas is a layer of its own, raycast in its own sort order.
  if (!isRoot && canvas) {
    graphics.resize(node.firstGraphic);
    return;
  }
  node.canvas = canvas;
  node.endGraphic = static_cast<std::uint32_t>(graphics.size());
  const auto index = static_cast<std::int32_t>(nodes.size());
  nodes.push_back(node);
  for (std::size_t i = 0; i < object.childCount(); ++i) Add(object.GetChild(i), index, false);
  nodes[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(nodes.size());
}

// In draw order, keeping the last hit: the graphic drawn on top. Each frame comes from the
// parent's, computed just before; a mask hides its object's descendants, not its own graphics.
Graphic* RaycastTree::Raycast(Vector2 point) const {
  Graphic* hit = nullptr;
  for (std::size_t i = 0; i < nodes.size();) {
    const Node& node = nodes[i];
    if (!node.object->activeSelf()) {
      i = node.end;
      continue;
    }
    RectTransform::Frame& frame = frames[i];
    if (!node.rect) {
      // Children of an object without a rectangle are laid out in an empty one.
      frame = RectTransform::kNoParentFrame;
    } else if (node.canvas) {
      frame = RectTransform::CanvasFrame(*node.canvas);
    } else {
      frame = node.rect->FrameIn(node.parent < 0 ? RectTransform::kNoParentFrame
                                                 : frames[static_cast<std::size_t>(node.parent)]);
    }
    for (std::uint32_t g = node.firstGraphic; g < node.endGraphic; ++g) {
      Graphic* graphic = graphics[g];
      if (!graphic->enabled() || !graphic->raycastTarget) continue;
      if (!node.rect) {
        // Its rectangle went missing; the graphic finds (or makes) one as it always did.
        if (graphic->Raycast(point)) hit = graphic;
        continue;
      }
      Graphic::KnownRectScope known(*node.object, frame.rect);
      if (graphic->Raycast(point)) hit = graphic;
    }
    const bool clipped =
        node.rect && node.mask && node.mask->enabled() && !frame.rect.Contains(point);
    i = clipped ? node.end : i + 1;
  }
  return hit;
}

}  // namespace engine
