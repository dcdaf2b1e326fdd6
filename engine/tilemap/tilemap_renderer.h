#pragma once

#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class Tilemap;

// Draws the Tilemap on the same object: each cell shows the palette sprite of its id, stretched
// to the cell. Ids without a palette entry draw nothing (and are reported once).
class TilemapRenderer : public Renderer {
 public:
  std::unordered_map<int, SpritePtr> palette;
  Color color = Color::white();

  void SetTileSprite(int id, SpritePtr sprite) { palette[id] = std::move(sprite); }
  void Draw(RenderContext& context) override;

 private:
  void DrawCell(RenderContext& context, const Tilemap& map, int x, int y, int id);
  std::unordered_map<int, bool> reportedMissing;
};

}  // namespace engine
