#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

// What a renderer needs to draw one frame: the SDL renderer, the frame size and the view of
// the main camera. Quads are collected into one vertex list and sent with SDL_RenderGeometry
// whenever the texture changes, so runs of the same texture cost one call; unrotated quads are
// copied as rectangles.
class RenderContext {
 public:
  SDL_Renderer* renderer = nullptr;
  int width = 0;
  int height = 0;

  // Sets the view for the coming world pass.
  void Begin(SDL_Renderer* renderer_, int width_, int height_, const Camera* camera);
  // Sends what is still batched. Call before drawing with SDL directly.
  void Flush();

  // SDL pixel coordinates (origin top-left) of a world point.
  Vector2 WorldToPixel(Vector2 world) const {
    return {(world.x - centre.x) * scale + width * 0.5f,
            height * 0.5f - (world.y - centre.y) * scale};
  }
  float pixelsPerUnit() const { return scale; }
  // Visible world rectangle, for culling.
  Rect view() const { return viewRect; }

  // A sprite placed at `position` (its pivot), rotated by `rotation` degrees counter-clockwise,
  // scaled by `scale` (a negative component mirrors it). `flipX`/`flipY` mirror the picture
  // without moving the pivot's side. `size` replaces the sprite's own world size when set.
  void DrawSprite(const Sprite& sprite, Vector2 position, float rotation, Vector2 scale, Color tint,
                  bool flipX = false, bool flipY = false, const Vector2* size = nullptr);
  // Four corners in world space (bottom-left, bottom-right, top-right, top-left) with the
  // texture coordinates of the sprite region.
  void DrawQuad(const Sprite& sprite, const Vector2 corners[4], Color tint, bool flipX, bool flipY);

  std::size_t drawCalls() const { return calls; }

 private:
  void Push(SDL_Texture* texture, const SDL_Vertex quad[4]);
  static bool IsAxisAligned(const Vector2 corners[4]);
  void CopyAligned(const Sprite& sprite, const Vector2 corners[4], Color tint, bool flipX,
                   bool flipY);

  Vector2 centre;
  float scale = 1;
  Rect viewRect;
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::size_t calls = 0;
};

SDL_Color ToSdlColor(Color color);

// A texture of `surface` for `renderer`, blending. SDL's software renderer blends and copies fast
// only between pixels laid out alike, so its textures take the layout of what it draws into.
SDL_Texture* CreateTextureFor(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
