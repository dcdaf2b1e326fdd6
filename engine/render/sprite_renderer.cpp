#include "engine/render/sprite_renderer.h"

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
  const float left = scale.x >= 0 ? pivot.x : 1 - pivot.x;
  const float bottom = scale.y >= 0 ? pivot.y : 1 - pivot.y;
  return {p.x - left * scaled.x, p.y - bottom * scaled.y, scaled.x, scaled.y};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite) return;
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  context.DrawSprite(*sprite, t.position(), t.rotation(), {scale.x, scale.y}, color, flipX, flipY);
}

}  // namespace engine
