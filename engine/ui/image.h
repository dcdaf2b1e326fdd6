#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite (or, without one, a plain colour) in the rectangle, optionally only partly filled:
// loading bars, countdown rings.
class Image : public Graphic {
 public:
  // Sliced is accepted and drawn as Simple: sprites carry no border data yet.
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left
  // (where the sweep starts).
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // 0..1; values outside are clamped when drawn.
  float fillAmount = 1;
  // Fit the sprite inside the rectangle keeping its width/height ratio.
  bool preserveAspect = false;

  void Draw(UiPainter& painter) override;

 private:
  Rect DrawRect() const;
  void DrawPart(UiPainter& painter, const Rect& rect, Rect uv);
  void DrawLinearFill(UiPainter& painter, const Rect& rect, float amount);
  void DrawRadialFill(UiPainter& painter, const Rect& rect, float amount);
};

}  // namespace engine
