#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"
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

int LineCount(const SDL_Surface& surface, TTF_Font* font) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(surface.h) /
                                                  static_cast<float>(TTF_FontLineSkip(font)))));
}

}  // namespace

Text::~Text() {
  UiTextureCache::Retire(cached);
}

void Text::OnDestroy() {
  UiTextureCache::Retire(cached);
}

void Text::SetSizeScale(float scale) {
  sizeScale = std::max(1.0f, scale);
}

// The text at `size` in the colour `rgb` (0xRRGGBB) and the number of lines it took; null
// without a font.
SDL_Surface* Text::RenderAt(int size, int wrapWidth, std::uint32_t rgb, int& lines) {
  TTF_Font* font = FontCache::Get(size, fontStyle);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
  // A line that fits is rendered as wide as its glyphs, not as the wrap width: every pixel of the
  // texture is blended on every frame, and Draw aligns the narrower picture itself.
  int lineWidth = 0, lineHeight = 0;
  const bool oneLine =
      wrapWidth <= 0 ||
      (text.find('\n') == std::string::npos &&
       TTF_SizeUTF8(font, text.c_str(), &lineWidth, &lineHeight) == 0 && lineWidth <= wrapWidth);
  const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255};
  SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(font, text.c_str(), colour)
                                 : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour,
                                                                  static_cast<Uint32>(wrapWidth));
  if (surface) lines = LineCount(*surface, font);
  return surface;
}

// The largest size from `pixelSize` down to `basePixels` at which the text fits `room` in no
// more lines than at `basePixels` (a caption broken in two reads worse than a smaller one). At
// `basePixels` it is kept whether it fits or not: that is the size the layout was made for.
SDL_Surface* Text::RenderFitting(int basePixels, int pixelSize, int wrapWidth, Vector2 room,
                                 std::uint32_t rgb) {
  int baseLines = 0;
  for (int size = pixelSize;; size = std::max(basePixels, size * 9 / 10)) {
    int lines = 0;
    SDL_Surface* surface = RenderAt(size, wrapWidth, rgb, lines);
    if (!surface || size <= basePixels) return surface;
    if (baseLines == 0) {
      if (SDL_Surface* base = RenderAt(basePixels, wrapWidth, rgb, baseLines))
        SDL_FreeSurface(base);
    }
    if (surface->w <= room.x + 0.5f && surface->h <= room.y + 0.5f && lines <= baseLines) {
      return surface;
    }
    SDL_FreeSurface(surface);
  }
}

bool Text::Refresh(SDL_Renderer* renderer, int basePixels, int pixelSize, int wrapWidth,
                   Vector2 room, std::uint32_t rgb) {
  const int roomHeight = static_cast<int>(std::lround(room.y));
  const bool same = UiTextureCache::IsValid(cached) && cachedText == text &&
                    cachedPixelSize == pixelSize && cachedWrapWidth == wrapWidth &&
                    cachedStyle == fontStyle && cachedAlignment == alignment && cachedRgb == rgb &&
                    (pixelSize == basePixels || cachedRoomHeight == roomHeight);
  if (same) return true;
  UiTextureCache::Retire(cached);
  if (text.empty()) return false;
  SDL_Surface* surface = RenderFitting(basePixels, pixelSize, wrapWidth, room, rgb);
  if (!surface) return false;
  cached = UiTextureCache::Create(renderer, surface);
  SDL_FreeSurface(surface);
  cachedText = text;
  cachedPixelSize = pixelSize;
  cachedWrapWidth = wrapWidth;
  cachedRoomHeight = roomHeight;
  cachedStyle = fontStyle;
  cachedAlignment = alignment;
  cachedRgb = rgb;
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
  const float pixels = fontSize * rectTransform().PixelsPerUnit().y;
  const int basePixels = static_cast<int>(std::lround(pixels));
  const int pixelSize = static_cast<int>(std::lround(pixels * sizeScale));
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.width))) : 0;
  const Color colour = DrawColor();
  const SDL_Color sdl = ToSdlColor(colour);
  const std::uint32_t rgb = (std::uint32_t{sdl.r} << 16) | (std::uint32_t{sdl.g} << 8) | sdl.b;
  if (!Refresh(painter.renderer(), basePixels, pixelSize, wrapWidth, {rect.width, rect.height},
               rgb)) {
    return;
  }
  float w = static_cast<float>(cached.width);
  float h = static_cast<float>(cached.height);
  float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(Column(alignment));
  // Rows count from the top; the canvas's y grows upwards.
  float y = rect.y + (rect.height - h) * (1.0f - 0.5f * static_cast<float>(Row(alignment)));
  // Whole pixels keep the glyphs crisp.
  painter.DrawTexture(cached.texture, {std::round(x), std::round(y), w, h}, {1, 1, 1, colour.a});
}

}  // namespace engine
