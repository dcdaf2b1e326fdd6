#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

int Column(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
  return static_cast<int>(a) / 3;
}

int WrapAlign(TextAnchor a) {
  switch (Column(a)) {
    case 1:
      return TTF_WRAPPED_ALIGN_CENTER;
    case 2:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

}  // namespace

Text::~Text() {
  UiTextureCache::Retire(cached);
}

void Text::OnDestroy() {
  UiTextureCache::Retire(cached);
}

bool Text::Refresh(SDL_Renderer* renderer, int pixelSize, int wrapWidth) {
  const bool same = UiTextureCache::IsValid(cached) && cachedText == text &&
                    cachedPixelSize == pixelSize && cachedWrapWidth == wrapWidth &&
                    cachedStyle == fontStyle && cachedAlignment == alignment;
  if (same) return true;
  UiTextureCache::Retire(cached);
  TTF_Font* font = FontCache::Get(pixelSize, fontStyle);
  if (!font || text.empty()) return false;
  TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
  // Rendered white and tinted when drawn, so a colour change costs nothing.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (!surface) return false;
  cached = UiTextureCache::Create(renderer, surface);
  SDL_FreeSurface(surface);
  cachedText = text;
  cachedPixelSize = pixelSize;
  cachedWrapWidth = wrapWidth;
  cachedStyle = fontStyle;
  cachedAlignment = alignment;
  return UiTextureCache::IsValid(cached);
}

Vector2 Text::RenderedSize() {
  if (text.empty()) return {};
  if (UiTextureCache::IsValid(cached) && cachedText == text) {
    return {static_cast<float>(cached.width), static_cast<float>(cached.height)};
  }
  int pixelSize = static_cast<int>(std::lround(fontSize * rectTransform().PixelsPerUnit().y));
  TTF_Font* font = FontCache::Get(pixelSize, fontStyle);
  int w = 0, h = 0;
  if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Text::Draw(UiPainter& painter) {
  if (text.empty()) return;
  Rect rect = rectTransform().ScreenRect();
  int pixelSize = static_cast<int>(std::lround(fontSize * rectTransform().PixelsPerUnit().y));
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.width))) : 0;
  if (!Refresh(painter.renderer(), pixelSize, wrapWidth)) return;
  float w = static_cast<float>(cached.width);
  float h = static_cast<float>(cached.height);
  float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(Column(alignment));
  // Rows count from the top; the canvas's y grows upwards.
  float y = rect.y + (rect.height - h) * (1.0f - 0.5f * static_cast<float>(Row(alignment)));
  // Whole pixels keep the glyphs crisp.
  painter.DrawTexture(cached.texture, {std::round(x), std::round(y), w, h}, DrawColor());
}

}  // namespace engine
