/*
 * Draws a sprite once at its object's transform or, when tileArea is set, repeats it over that
 * area. Bounds and tiling both build on size(), which turns texture pixels into object units.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_context.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
  if (!sprite) return {};
  return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
}

Rect SpriteRenderer::bounds() const {
  const Vector2 extent = size();
  const Vector3 scale = transform().lossyScale();
  const Vector2 scaled{extent.x * std::fabs(scale.x), extent.y * std::fabs(scale.y)};
  const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  const Vector2 p = transform().position();
  // A negative scale mirrors about the pivot, so the shares on its two sides swap: pivot 0.25 with
  // a width of 2 at x = 10 covers 8.5 to 10.5 instead of 9.5 to 11.5.
  const float left = scale.x >= 0 ? pivot.x : 1 - pivot.x;
  const float bottom = scale.y >= 0 ? pivot.y : 1 - pivot.y;
  return {p.x - left * scaled.x, p.y - bottom * scaled.y, scaled.x, scaled.y};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite) return;
  if (tileArea.x > 0 && tileArea.y > 0) {
    DrawTiled(context);
    return;
  }
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  context.DrawSprite(*sprite, t.position(), t.rotation(), {scale.x, scale.y}, color, flipX, flipY);
}

// Cells run from the area's bottom-left corner. A cut cell at the top keeps the bottom of the
// picture and one at the right keeps its left, so a seamless picture stays seamless.
void SpriteRenderer::DrawTiled(RenderContext& context) {
  const Vector2 extent = size();
  if (extent.x <= 0 || extent.y <= 0) return;
  const Transform& t = transform();
  const Vector3 scale3 = t.lossyScale();
  const Vector2 scale{scale3.x, scale3.y};
  const Vector2 origin = t.position();
  const float radians = t.rotation() * Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  // The small subtraction stops rounding noise such as 3.00001 from adding a sliver of a fourth
  // column; 2.5 still gives 3, the last one half wide.
  const int columns = static_cast<int>(std::ceil(tileArea.x / extent.x - 1e-4f));
  const int rows = static_cast<int>(std::ceil(tileArea.y / extent.y - 1e-4f));
  Sprite cell;
  cell.texture = sprite->texture;
  cell.pivot = {0, 0};
  cell.pixelsPerUnit = sprite->pixelsPerUnit;
  for (int row = 0; row < rows; ++row) {
    const float bottom = row * extent.y;
    const float h = std::min(extent.y, tileArea.y - bottom);
    cell.height = std::max(1, static_cast<int>(std::lround(sprite->height * h / extent.y)));
    // Texture rows count from the top, so keeping the bottom of the picture means starting lower:
    // 32 of 64 rows start at y + 32.
    cell.y = sprite->y + sprite->height - cell.height;
    for (int column = 0; column < columns; ++column) {
      const float left = column * extent.x;
      const float w = std::min(extent.x, tileArea.x - left);
      cell.width = std::max(1, static_cast<int>(std::lround(sprite->width * w / extent.x)));
      cell.x = sprite->x;
      // The cell's corner is scaled first and then turned about the object's position; the other
      // order would skew the grid when the scale differs per axis.
      const Vector2 local{(left - tileArea.x / 2) * scale.x, (bottom - tileArea.y / 2) * scale.y};
      const Vector2 at{origin.x + local.x * c - local.y * s, origin.y + local.x * s + local.y * c};
      context.DrawSprite(cell, at, t.rotation(), scale, color, false, false);
    }
  }
}

}  // namespace engine
