#pragma once

#include <SDL.h>

#include <optional>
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

  // Sets the view for the coming world pass, which starts on a frame of `background`. The frame
  // is cleared with the first draw, unless that draw covers all of it with opaque pixels (a sky):
  // filling the frame only to paint over every pixel at once is a whole frame's work for nothing.
  void Begin(SDL_Renderer* renderer_, int width_, int height_, const Camera* camera,
             SDL_Color background);
  // Whether pictures are drawn to fetch the fewest texels: those with a row gradient as shaded
  // geometry (see Sprite::rowGradient), those with cells as their cells (Sprite::cells), both
  // rather than copied. Unset, the renderer decides: a GL renderer pays for every texel it
  // fetches (on a software rasteriser, several times what shading a pixel costs), while SDL's
  // software renderer copies rows far faster than it fills triangles.
  std::optional<bool> texelBound;
  // Sends what is still batched (and the clear, when nothing has drawn yet). Call before drawing
  // with SDL directly, and once when the pass is done.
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
  // Adds a quad (corners clockwise from the top left) to the vertices drawn next.
  void AppendQuad(const SDL_Vertex quad[4]);
  static bool IsAxisAligned(const Vector2 corners[4]);
  void CopyAligned(const Sprite& sprite, const Vector2 corners[4], Color tint, bool flipX,
                   bool flipY);
  void ClearIfPending();
  // Draws the rows `src` of a gradient picture into `dst` (unmirrored, at texture size).
  void ShadeGradient(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst,
                     SDL_Color tint);
  // Draws the cells of `sprite` within `src` into `dst` (at texture size): the solid ones in one
  // batch without blending while the tint is opaque, the rest in one that blends.
  void DrawCells(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst, bool mirrorX,
                 bool mirrorY, SDL_Color tint);
  void UseScaleMode(SDL_Texture* texture, SDL_ScaleMode mode);

  Vector2 centre;
  float scale = 1;
  Rect viewRect;
  SDL_Color clearColor{0, 0, 0, 255};
  bool clearPending = false;
  bool fewestTexels = false;  // this frame's choice (see texelBound)
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::size_t calls = 0;
};

SDL_Color ToSdlColor(Color color);

// The rows of an RGBA32 surface as bands of Sprite::rowBands. Bands too thin to pay for a copy of
// their own join a Mixed neighbour.
std::vector<SpriteRowBand> FindRowBands(const SDL_Surface& surface);

// The gradient of an RGBA32 surface whose every row is one opaque colour, as Sprite::rowGradient;
// empty for any other picture.
std::vector<SpriteRowColour> FindRowGradient(const SDL_Surface& surface);

// The cells of an RGBA32 surface (see Sprite::cells), `side` pixels square before they join.
std::vector<SpriteCell> FindCells(const SDL_Surface& surface, int side = 32);

// A texture of `surface` for `renderer`, blending. SDL's software renderer blends and copies fast
// only between pixels laid out alike, so its textures take the layout of what it draws into.
SDL_Texture* CreateTextureFor(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
