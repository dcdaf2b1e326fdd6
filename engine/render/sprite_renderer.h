#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws one sprite at its object's position, rotation and scale. A negative scale mirrors the
// picture around the pivot, as flipX/flipY do.
class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  // Multiplies the sprite's colours; white unless set.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // When both are positive, the sprite repeats at its own size over an area this large (in the
  // object's units, centred on it) instead of being drawn once; the last column and row are cut.
  Vector2 tileArea{};

  // World size of the sprite at scale 1 (zero without a sprite).
  Vector2 size() const;
  // World rectangle the sprite covers, ignoring rotation.
  Rect bounds() const;

  void Draw(RenderContext& context) override;

 private:
  void DrawTiled(RenderContext& context);
};

}  // namespace engine
