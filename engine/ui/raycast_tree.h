#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class RectMask;
class SceneObject;

// A canvas's objects flattened in draw order for the pointer raycast, with the interface
// components each holds. What it notes can only change when some object gains or loses a
// child or an interface component is made or destroyed, so it is kept until either count
// moves; each raycast still reads everything else as it is now (active and enabled flags,
// rectangles, scales, masks, the screen). The raycast then touches the few objects and
// graphics of the canvas instead of every component of every object.
class RaycastTree {
 public:
  // Whether nothing it noted can have changed since the last Build.
  bool IsCurrent() const;
  void Build(const SceneObject& canvasObject);

  // The graphic drawn last among the raycast targets under the point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The canvas object's first GraphicRaycaster, or nullptr.
  const GraphicRaycaster* raycaster() const { return firstRaycaster; }

 private:
  struct Node {
    const SceneObject* object = nullptr;
    const RectTransform* rect = nullptr;  // the object's first, as GetComponent finds it
    const RectMask* mask = nullptr;       // likewise
    const Canvas* canvas = nullptr;       // only on the canvas object itself
    std::int32_t parent = -1;             // index of the parent's node
    std::uint32_t end = 0;                // one past the last node of its subtree
    std::uint32_t firstGraphic = 0;       // its graphics in `graphics`, in component order
    std::uint32_t endGraphic = 0;
  };
  void Add(const SceneObject& object, std::int32_t parent, bool isRoot);

  std::vector<Node> nodes;
  std::vector<Graphic*> graphics;
  // Each node's frame during a raycast; parents come before their children.
  mutable std::vector<RectTransform::Frame> frames;
  const GraphicRaycaster* firstRaycaster = nullptr;
  std::uint64_t hierarchyChanges = ~std::uint64_t{0};
  std::uint64_t componentChanges = ~std::uint64_t{0};
};

}  // namespace engine
