/*
 * Draws the sprite as a four-cornered fan turned about the middle of its rectangle, leaving whole
 * turns and a missing sprite to Image::Draw.
 */
#include "game/menus/rotated_image.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace game {

void RotatedImage::Draw(engine::UiPainter& painter) {
  const float degrees = gameObject().transform.rotation();
  if (std::fabs(std::fmod(degrees, 360.0f)) < 1e-3f || !sprite) {
    Image::Draw(painter);
    return;
  }
  engine::Rect rect = rectTransform().ScreenRect();
  if (preserveAspect && sprite->width > 0 && sprite->height > 0) {
    const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    // The largest fit that keeps the sprite's shape: a 2:1 sprite in a 100 by 100 rectangle
    // becomes 100 by 50, set in by 25 above and below.
    const float w = std::min(rect.width, rect.height * aspect);
    const float h = w / aspect;
    rect = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
  }
  const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  // A turned square reaches at most its half diagonal from the middle.
  const float reach = std::hypot(rect.width, rect.height) / 2;
  if (!painter.IsVisible({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach})) return;
  const float radians = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  const auto corner = [&](float u, float v) {
    // Taking 0.5 off puts the turning point in the middle; u and v themselves stay unturned as the
    // texture coordinates.
    const float x = (u - 0.5f) * rect.width, y = (v - 0.5f) * rect.height;
    return engine::UiVertex{{centre.x + x * c - y * s, centre.y + x * s + y * c}, {u, v}};
  };
  painter.FillFan({corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}, DrawColor(),
                  sprite.get());
}

}  // namespace game
