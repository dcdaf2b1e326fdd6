#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/raycast_tree.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;
class GraphicRaycaster;
class SceneObject;
class UiPainter;

enum class CanvasScaleMode {
  ConstantPixelSize,    // one unit is `scaleFactor` screen pixels
  ScaleWithScreenSize,  // the reference resolution is stretched to the screen
  // The whole reference rectangle stays on screen: scaled by the smaller of the width and
  // height ratios, so a screen of another shape adds room around it and cuts nothing off.
  FitReference,
};

// The root of a screen-space interface: its object's rectangle fills the screen and every
// widget below it is drawn over the world, in tree order. Canvases with a higher sort order
// are drawn later and take the pointer first.
class Canvas : public Component, public ScreenLayer {
 public:
  Canvas() { ComponentKinds::CountChange(); }
  ~Canvas() override { ComponentKinds::CountChange(); }

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{2560, 1440};
  // 0 scales by the width ratio, 1 by the height ratio, between them geometrically.
  float matchWidthOrHeight = 0.5f;
  // Screen pixels per unit in ConstantPixelSize.
  float constantScaleFactor = 1;
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  // The screen this canvas fills, in pixels; kept up to date by the event system and by each
  // draw. Until then it is the reference resolution.
  Vector2 ScreenSize() const { return screenSize; }
  void SetScreenSize(Vector2 pixels) { screenSize = pixels; }

  int LayerOrder() const override { return sortingOrder; }
  void DrawScreen(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) override;

  // The topmost raycast-target graphic under a screen point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The first GraphicRaycaster next to this canvas (the one that decides whether it takes the
  // pointer), or nullptr.
  const GraphicRaycaster* raycaster() const { return CurrentRaycastTree().raycaster(); }

  // Enabled canvases, first the one that takes the pointer first (highest sort order; on
  // equal order the later-enabled one). Kept between calls while no canvas is enabled or
  // disabled and no sort order changes; valid until then.
  static const std::vector<Canvas*>& ByPointerPriority();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float ComputeScaleFactor() const;
  void DrawObject(SceneObject& object, UiPainter& painter, bool isRoot);
  const RaycastTree& CurrentRaycastTree() const;

  Vector2 screenSize{2560, 1440};
  // The last scaleFactor() and the values it came from, compared bit for bit.
  struct ScaleMemo {
    std::uint32_t inputs[7] = {};
    float factor = 1;
    bool valid = false;
  };
  mutable ScaleMemo scaleMemo;
  mutable RaycastTree raycastTree;
};

}  // namespace engine
