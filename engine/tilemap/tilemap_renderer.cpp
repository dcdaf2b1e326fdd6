/*
 * Draws a tilemap's cells as quads, with sprites looked up by tile id in the palette. Draw picks
 * the shorter of two walks, over the cells in view or over the stored tiles, and both end in
 * DrawCell.
 */
#include "engine/tilemap/tilemap_renderer.h"

#include "engine/core/debug.h"
#include "engine/render/render_context.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

void TilemapRenderer::Draw(RenderContext& context) {
  const Tilemap* map = GetComponent<Tilemap>();
  if (!map) return;
  // Walk only the visible cells when that is cheaper than walking the whole map.
  const Rect view = context.view();
  const CellPos low = map->WorldToCell({view.x, view.y});
  const CellPos high = map->WorldToCell({view.x + view.width, view.y + view.height});
  // Both ends count, so cells 3 to 7 make 5. A negative map scale can swap low and high, hence abs
  // here and min and max below.
  const long long visible =
      static_cast<long long>(std::abs(high.x - low.x) + 1) * (std::abs(high.y - low.y) + 1);
  if (visible < static_cast<long long>(map->tileCount())) {
    for (int y = std::min(low.y, high.y); y <= std::max(low.y, high.y); ++y) {
      for (int x = std::min(low.x, high.x); x <= std::max(low.x, high.x); ++x) {
        if (int id = map->GetTile(x, y)) DrawCell(context, *map, x, y, id);
      }
    }
    return;
  }
  map->ForEachTile([&](int x, int y, int id) { DrawCell(context, *map, x, y, id); });
}

void TilemapRenderer::DrawCell(RenderContext& context, const Tilemap& map, int x, int y, int id) {
  auto it = palette.find(id);
  if (it == palette.end() || !it->second) {
    // Warns once per id; otherwise a bad tile would log on every frame.
    if (!reportedMissing[id]) {
      Debug::LogWarning("tilemap " + name() + " has tile id " + std::to_string(id) +
                        " with no sprite in its palette");
      reportedMissing[id] = true;
    }
    return;
  }
  const Vector2 bottomLeft = map.CellToWorld({x, y});
  // Taking the far corner from the next cell gives neighbours exactly the same edge, so no gap
  // opens through rounding.
  const Vector2 topRight = map.CellToWorld({x + 1, y + 1});
  const Vector2 corners[4] = {
      bottomLeft, {topRight.x, bottomLeft.y}, topRight, {bottomLeft.x, topRight.y}};
  context.DrawQuad(*it->second, corners, color, false, false);
}

}  // namespace engine
