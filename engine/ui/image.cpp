/*
 * Draws a sprite or a plain colour, whole or partly filled. Draw first settles the target
 * rectangle, shrunk to the sprite's ratio when asked, and skips the rest if the painter reports it
 * invisible. Simple, sliced and linear fills end up as one rectangle with matching uv, while a
 * radial fill becomes a triangle fan around the centre.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// Angle (degrees, counter-clockwise from +x) at which a radial fill starts.
float RadialStart(int origin) {
  switch (origin) {
    case Image::RadialRight:
      return 0;
    case Image::RadialTop:
      return 90;
    case Image::RadialLeft:
      return 180;
    default:
      return 270;
  }
}

// Point where a ray from the centre of the unit square at `degrees` leaves it, in 0..1 uv.
// Working in the square (corners at 45 degrees) makes a fill of 1/8 reach a corner on any
// rectangle, as artists expect.
Vector2 SquareEdge(float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(r), std::sin(r)};
  float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + d.x * t, 0.5f + d.y * t};
}

}  // namespace

void Image::Draw(UiPainter& painter) {
  Rect rect = DrawRect();
  if (!painter.IsVisible(rect)) return;
  float amount = Mathf::Clamp01(fillAmount);
  if (type != Type::Filled) {
    DrawPart(painter, rect, {0, 0, 1, 1});
  } else if (fillMethod == FillMethod::Radial360) {
    DrawRadialFill(painter, rect, amount);
  } else {
    DrawLinearFill(painter, rect, amount);
  }
}

Rect Image::DrawRect() const {
  Rect rect = rectTransform().ScreenRect();
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return rect;
  float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  Vector2 pivot = rectTransform().pivot;
  // The pivot decides where the spare room goes. A square sprite in a 200 by 100 rectangle gets w
  // = 100, and a pivot x of 0.5 moves it 50 to the right.
  if (rect.width / rect.height > aspect) {
    float w = rect.height * aspect;
    return {rect.x + (rect.width - w) * pivot.x, rect.y, w, rect.height};
  }
  float h = rect.width / aspect;
  return {rect.x, rect.y + (rect.height - h) * pivot.y, rect.width, h};
}

void Image::DrawPart(UiPainter& painter, const Rect& rect, Rect uv) {
  if (sprite && sprite->texture) {
    painter.DrawSprite(*sprite, rect, DrawColor(), uv);
  } else {
    painter.FillRect(rect, DrawColor());
  }
}

// Cuts the rectangle and the uv by the same share, so the sprite is uncovered rather than
// squeezed. At 0.25 from the right end, a width of 200 draws the last 50 pixels with uv x from
// 0.75 to 1.
void Image::DrawLinearFill(UiPainter& painter, const Rect& rect, float amount) {
  if (amount <= 0) return;
  const bool fromEnd = fillOrigin == 1;
  if (fillMethod == FillMethod::Horizontal) {
    float w = rect.width * amount;
    float x = fromEnd ? rect.x + rect.width - w : rect.x;
    DrawPart(painter, {x, rect.y, w, rect.height}, {fromEnd ? 1 - amount : 0, 0, amount, 1});
  } else {
    float h = rect.height * amount;
    float y = fromEnd ? rect.y + rect.height - h : rect.y;
    DrawPart(painter, {rect.x, y, rect.width, h}, {0, fromEnd ? 1 - amount : 0, 1, amount});
  }
}

void Image::DrawRadialFill(UiPainter& painter, const Rect& rect, float amount) {
  if (amount <= 0) return;
  const float start = RadialStart(fillOrigin);
  const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
  // The outline follows the square's edges, so every corner inside the sweep is a vertex.
  std::vector<float> angles{start, start + sweep};
  for (float corner = 45; corner < 360; corner += 90) {
    // Distance from the start in the fill's direction, with 720 added to keep fmod's input
    // positive. From 90 clockwise by a quarter, corner 45 gives 45 and is kept, while corner 135
    // gives 315 and is dropped.
    float along = std::fmod((corner - start) * (fillClockwise ? -1.0f : 1.0f) + 720.0f, 360.0f);
    if (along > 0 && along < std::fabs(sweep)) angles.push_back(corner);
  }
  // The two ends get fixed values because a full circle starts and ends at the same point: the end
  // must sort last, or the fan would not close.
  auto progress = [&](float a) {
    if (a == start) return 0.0f;
    if (a == start + sweep) return 360.0f;
    return std::fmod((a - start) * (fillClockwise ? -1.0f : 1.0f) + 720.0f, 360.0f);
  };
  std::sort(angles.begin(), angles.end(),
            [&](float a, float b) { return progress(a) < progress(b); });
  std::vector<UiVertex> fan;
  auto toScreen = [&](Vector2 uv) {
    return UiVertex{{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv};
  };
  fan.push_back(toScreen({0.5f, 0.5f}));
  for (float a : angles) fan.push_back(toScreen(SquareEdge(a)));
  painter.FillFan(fan, DrawColor(), sprite && sprite->texture ? sprite.get() : nullptr);
}

}  // namespace engine
