#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/font_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture_cache.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label in DejaVu Sans, anti-aliased. The rendered texture is kept until the text, the
// pixel size, the style, the wrap width or the colour changes. The colour is rendered into the
// texture, only its opacity is applied when drawing: a tinted copy costs SDL's software renderer
// several times a plain blended one on every frame, a new texture costs once.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  ~Text() override;

  std::string text;
  // Reference pixels (scaled with the canvas like every other size).
  float fontSize = 48;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Break lines at the rectangle's width; otherwise one line per '\n' that may overflow.
  bool wrap = true;

  // Size of the rendered text in screen pixels at the current canvas scale (0, 0 if empty).
  Vector2 RenderedSize();

  // Grows every text by `scale` (at least 1) for players who need larger letters. A text grows
  // only as far as it still fits its rectangle, so no label spills out of its panel; one that
  // does not fit at its own size keeps that size.
  static void SetSizeScale(float scale);
  static float SizeScale() { return sizeScale; }

  void Draw(UiPainter& painter) override;

 protected:
  void OnDestroy() override;

 private:
  bool Refresh(SDL_Renderer* renderer, int basePixels, int pixelSize, int wrapWidth, Vector2 room,
               std::uint32_t rgb);
  SDL_Surface* RenderFitting(int basePixels, int pixelSize, int wrapWidth, Vector2 room,
                             std::uint32_t rgb);
  SDL_Surface* RenderAt(int size, int wrapWidth, std::uint32_t rgb, int& lines);

  static inline float sizeScale = 1;

  UiTexture cached;
  std::string cachedText;
  int cachedPixelSize = 0;  // the size asked for; the texture may be smaller to fit
  int cachedWrapWidth = 0;
  int cachedRoomHeight = 0;
  FontStyle cachedStyle = FontStyle::Normal;
  TextAnchor cachedAlignment = TextAnchor::MiddleCenter;
  std::uint32_t cachedRgb = 0;  // 0xRRGGBB of the colour the texture was rendered in
};

}  // namespace engine
