#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {

class RenderContext;

// Base of everything drawn in the world (sprites, tilemaps, particles). The render system draws
// enabled renderers of active objects ordered by sorting layer, then sortingOrder, then the
// order in which they were created.
//
// Subclasses that override Awake or OnDestroy must call the base: that is where the renderer
// joins and leaves the render system.
class Renderer : public Component {
 public:
  Renderer();

  // Name of a layer declared with RenderSystem::SetSortingLayers; "Default" unless set.
  // Unknown names draw with the default layer.
  std::string sortingLayerName = "Default";
  // Higher draws later (on top) within a layer; 0 unless set.
  int sortingOrder = 0;

  std::uint64_t creationOrder() const { return sequence; }

  // Draws into the frame. Called only while active and enabled, from the render system.
  virtual void Draw(RenderContext& context) = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t sequence;
};

}  // namespace engine
