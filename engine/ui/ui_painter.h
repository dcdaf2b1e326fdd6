#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Sprite;

// A vertex of an interface polygon: screen pixels (origin bottom-left) and 0..1 coordinates
// inside the rectangle being drawn (for mapping a sprite region).
struct UiVertex {
  Vector2 position;
  Vector2 uv;
};

// Draws in the canvas's coordinates (screen pixels, origin bottom-left) onto an SDL renderer
// whose origin is top-left, and keeps the stack of clip rectangles of masks.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer_, int pixelWidth_, int pixelHeight_);
  ~UiPainter();

  SDL_Renderer* renderer() const { return sdl; }
  int pixelHeight() const { return height; }

  void FillRect(const Rect& rect, Color color);
  // `uvRect` picks the part of the sprite region to show (0..1 from its bottom-left).
  void DrawSprite(const Sprite& sprite, const Rect& rect, Color color, Rect uvRect = {0, 0, 1, 1});
  void DrawTexture(SDL_Texture* texture, const Rect& rect, Color color);
  // A convex polygon as a fan around vertex 0, textured with the sprite region if given.
  void FillFan(const std::vector<UiVertex>& fan, Color color, const Sprite* sprite);

  // Clip rectangles nest: the effective clip is the intersection of all pushed ones.
  void PushClip(const Rect& rect);
  void PopClip();
  // false when the current clip leaves nothing of `rect` visible.
  bool IsVisible(const Rect& rect) const;

 private:
  void ApplyClip();

  SDL_Renderer* sdl;
  int width;
  int height;
  std::vector<Rect> clips;
};

// Intersection of two rectangles (zero size when they do not overlap).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
