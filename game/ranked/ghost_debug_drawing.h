#pragma once

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace game {

class PlayerGhost;

// The development view of the ghost's record, drawn while the ghost's `drawDebugGhost` is set:
// a white cross, a unit each way, through the oldest sample (where a revive would put the
// character), and a small tick at every younger one. Thin lines straight onto the frame, above
// the world's sprites.
class GhostDebugDrawing : public engine::Renderer {
 public:
  engine::Ref<PlayerGhost> ghost;

  void Draw(engine::RenderContext& context) override;
};

}  // namespace game
