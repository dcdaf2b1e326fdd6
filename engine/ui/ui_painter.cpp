/*
 * Turns fills, sprites, textures and polygons given in bottom-left coordinates into SDL calls,
 * flipping y against the target height. Each draw call converts its colour to bytes and skips work
 * when alpha is zero or less. Clip rectangles live on a stack whose top is already the
 * intersection of those below, so drawing, IsVisible and PopClip need only the last entry.
 */
#include "engine/ui/ui_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"

namespace engine {

namespace {

// Clamping first keeps the result in 0..255; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

Rect IntersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x);
  float y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width);
  float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiPainter::UiPainter(SDL_Renderer* renderer_, int pixelWidth_, int pixelHeight_)
    : sdl(renderer_), width(pixelWidth_), height(pixelHeight_) {
  // This blend mode covers plain fills only; SDL keeps a separate one on each texture.
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

UiPainter::~UiPainter() {
  // Clipping is renderer state, so it would otherwise carry over to whatever draws next.
  SDL_RenderSetClipRect(sdl, nullptr);
}

void UiPainter::FillRect(const Rect& rect, Color color) {
  if (color.a <= 0) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
  // SDL wants the top edge: at height 720, a rectangle with y 100 and height 50 starts at 720 -
  // 100 - 50 = 570.
  SDL_FRect r{rect.x, height - rect.y - rect.height, rect.width, rect.height};
  SDL_RenderFillRectF(sdl, &r);
}

// For a sprite 64 rows high, a uvRect with y 0.75 and height 0.25 selects the top 16 rows, since 1
// - 0.75 - 0.25 = 0.
void UiPainter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Rect uvRect) {
  if (!sprite.texture || color.a <= 0) return;
  // Texture rows grow downwards, the sprite's uv upwards.
  SDL_Rect src{
      sprite.x + static_cast<int>(std::lround(uvRect.x * sprite.width)),
      sprite.y + static_cast<int>(std::lround((1 - uvRect.y - uvRect.height) * sprite.height)),
      static_cast<int>(std::lround(uvRect.width * sprite.width)),
      static_cast<int>(std::lround(uvRect.height * sprite.height))};
  // A narrow slice can round to nothing: 0.01 of 32 pixels is 0.32, hence 0.
  if (src.w <= 0 || src.h <= 0) return;
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(sprite.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(sprite.texture, c.a);
  SDL_FRect dst{rect.x, height - rect.y - rect.height, rect.width, rect.height};
  SDL_RenderCopyF(sdl, sprite.texture, &src, &dst);
}

void UiPainter::DrawTexture(SDL_Texture* texture, const Rect& rect, Color color) {
  if (!texture || color.a <= 0) return;
  SDL_Color c = ToSdl(color);
  // The modulation stays on the texture between draws, so it is set before every copy.
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_FRect dst{rect.x, height - rect.y - rect.height, rect.width, rect.height};
  SDL_RenderCopyF(sdl, texture, nullptr, &dst);
}

void UiPainter::FillFan(const std::vector<UiVertex>& fan, Color color, const Sprite* sprite) {
  if (fan.size() < 3 || color.a <= 0) return;
  SDL_Texture* texture = sprite ? sprite->texture : nullptr;
  int tw = 1, th = 1;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(fan.size());
  for (const UiVertex& v : fan) {
    SDL_FPoint uv{0, 0};
    if (texture) {
      // SDL takes coordinates over the whole texture: a sprite at x 32, 64 wide, in a 128-pixel
      // texture maps 0.5 to (32 + 32) / 128 = 0.5.
      uv = {(sprite->x + v.uv.x * sprite->width) / tw,
            (sprite->y + (1 - v.uv.y) * sprite->height) / th};
    }
    vertices.push_back({{v.position.x, height - v.position.y}, c, uv});
  }
  std::vector<int> indices;
  // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void UiPainter::PushClip(const Rect& rect) {
  clips.push_back(clips.empty() ? rect : IntersectRects(clips.back(), rect));
  ApplyClip();
}

void UiPainter::PopClip() {
  if (!clips.empty()) clips.pop_back();
  ApplyClip();
}

bool UiPainter::IsVisible(const Rect& rect) const {
  if (clips.empty()) return true;
  Rect r = IntersectRects(clips.back(), rect);
  return r.width > 0 && r.height > 0;
}

void UiPainter::ApplyClip() {
  if (clips.empty()) {
    SDL_RenderSetClipRect(sdl, nullptr);
    return;
  }
  // Edges round outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
  const Rect& c = clips.back();
  // An empty SDL clip rectangle means "no clipping"; keep one pixel off-screen instead.
  int x0 = static_cast<int>(std::floor(c.x));
  int y0 = static_cast<int>(std::floor(height - c.y - c.height));
  int x1 = static_cast<int>(std::ceil(c.x + c.width));
  int y1 = static_cast<int>(std::ceil(height - c.y));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(sdl, &r);
}

}  // namespace engine
