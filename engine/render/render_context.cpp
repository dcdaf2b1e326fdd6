#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/render/camera.h"

namespace engine {

SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace {

// The layout with alpha that matches the software renderer's target; 0 for other renderers
// (they convert on upload anyway) and for targets without a fast path.
Uint32 SoftwareTextureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return 0;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  // Without a window it draws into the offscreen frame, which is RGBA32.
  const Uint32 target =
      window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
  switch (target) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    default:
      return 0;
  }
}

}  // namespace

SDL_Texture* CreateTextureFor(SDL_Renderer* renderer, SDL_Surface* surface) {
  const Uint32 format = SoftwareTextureFormat(renderer);
  SDL_Texture* texture = nullptr;
  if (format && surface->format->format != format) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (converted) texture = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
  } else {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

namespace {

// Whether the RGBA32 pixels of columns [left, right) and rows [top, bottom) are all see-through,
// all solid, or neither.
SpriteRowBand::Kind CoverOf(const SDL_Surface& surface, int left, int top, int right, int bottom) {
  using Kind = SpriteRowBand::Kind;
  bool shown = false, solid = true;
  for (int row = top; row < bottom; ++row) {
    const auto* pixel = static_cast<const std::uint8_t*>(surface.pixels) + row * surface.pitch;
    for (int column = left; column < right; ++column) {
      const std::uint8_t alpha = pixel[column * 4 + 3];
      shown = shown || alpha != 0;
      solid = solid && alpha == 255;
    }
  }
  return solid ? Kind::Solid : shown ? Kind::Mixed : Kind::Clear;
}

}  // namespace

std::vector<SpriteRowBand> FindRowBands(const SDL_Surface& surface) {
  using Kind = SpriteRowBand::Kind;
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32) return {{0, surface.h, Kind::Mixed}};
  // A band of its own costs a copy; thinner than this, its rows are blended with a neighbour's.
  constexpr int kThinnest = 8;
  std::vector<SpriteRowBand> rows;
  for (int row = 0; row < surface.h; ++row) {
    const Kind kind = CoverOf(surface, 0, row, surface.w, row + 1);
    if (!rows.empty() && rows.back().kind == kind) {
      ++rows.back().rows;
    } else {
      rows.push_back({row, 1, kind});
    }
  }
  std::vector<SpriteRowBand> bands;
  for (SpriteRowBand band : rows) {
    if (band.rows < kThinnest && rows.size() > 1) band.kind = Kind::Mixed;
    if (!bands.empty() && bands.back().kind == band.kind) {
      bands.back().rows += band.rows;
    } else {
      bands.push_back(band);
    }
  }
  return bands;
}

std::vector<SpriteRowColour> FindRowGradient(const SDL_Surface& surface) {
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || surface.w <= 0 || surface.h <= 0) {
    return {};
  }
  std::vector<SpriteRowColour> rows;
  rows.reserve(static_cast<std::size_t>(surface.h));
  for (int row = 0; row < surface.h; ++row) {
    const auto* pixel = static_cast<const std::uint8_t*>(surface.pixels) + row * surface.pitch;
    if (pixel[3] != 255) return {};
    for (int column = 1; column < surface.w; ++column) {
      if (std::memcmp(pixel, pixel + column * 4, 4) != 0) return {};
    }
    rows.push_back({row, pixel[0], pixel[1], pixel[2]});
  }
  // Whether the straight blend from row `first` to row `last` passes within a step of each row
  // between them.
  const auto straight = [&rows](int first, int last) {
    const SpriteRowColour& a = rows[first];
    const SpriteRowColour& b = rows[last];
    for (int row = first + 1; row < last; ++row) {
      const float t = static_cast<float>(row - first) / static_cast<float>(last - first);
      const auto off = [t](std::uint8_t from, std::uint8_t to, std::uint8_t actual) {
        return std::fabs(from + (to - from) * t - actual) > 1.0f;
      };
      const SpriteRowColour& c = rows[row];
      if (off(a.r, b.r, c.r) || off(a.g, b.g, c.g) || off(a.b, b.b, c.b)) return false;
    }
    return true;
  };
  std::vector<SpriteRowColour> stops{rows.front()};
  const int last = surface.h - 1;
  for (int first = 0; first < last;) {
    int end = first + 1;
    while (end < last && straight(first, end + 1)) ++end;
    stops.push_back(rows[end]);
    first = end;
  }
  return stops;
}

std::vector<SpriteCell> FindCells(const SDL_Surface& surface, int side) {
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || side <= 0) return {};
  using Kind = SpriteRowBand::Kind;
  const auto kindOf = [&](int left, int top) {
    return CoverOf(surface, left, top, std::min(left + side, surface.w),
                   std::min(top + side, surface.h));
  };
  std::vector<SpriteCell> cells;
  // Cells of the row above, by their left edge: a run just below one of the same span and kind
  // lengthens it instead of starting a cell of its own.
  std::vector<std::size_t> above, current;
  for (int top = 0; top < surface.h; top += side) {
    const int rows = std::min(side, surface.h - top);
    current.clear();
    for (int left = 0; left < surface.w;) {
      const Kind kind = kindOf(left, top);
      int end = std::min(left + side, surface.w);
      while (end < surface.w && kindOf(end, top) == kind) end = std::min(end + side, surface.w);
      if (kind != Kind::Clear) {
        const SpriteCell run{left, top, end - left, rows, kind == Kind::Solid};
        const auto joins = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
          const SpriteCell& c = cells[i];
          return c.x == run.x && c.width == run.width && c.solid == run.solid &&
                 c.y + c.height == top;
        });
        if (joins != above.end()) {
          cells[*joins].height += rows;
          current.push_back(*joins);
        } else {
          cells.push_back(run);
          current.push_back(cells.size() - 1);
        }
      }
      left = end;
    }
    std::swap(above, current);
  }
  return cells;
}

void RenderContext::Begin(SDL_Renderer* renderer_, int width_, int height_, const Camera* camera,
                          SDL_Color background) {
  renderer = renderer_;
  clearColor = background;
  clearPending = true;
  width = width_;
  height = height_;
  calls = 0;
  if (texelBound) {
    fewestTexels = *texelBound;
  } else {
    SDL_RendererInfo info;
    fewestTexels =
        SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  batchTexture = nullptr;
  vertices.clear();
  indices.clear();
  const float size = camera ? camera->orthographicSize : 7.2f;
  centre = camera ? Vector2(camera->transform().position()) : Vector2{};
  scale = height / (2 * size);
  const float halfWidth = width * 0.5f / scale;
  viewRect = {centre.x - halfWidth, centre.y - size, halfWidth * 2, size * 2};
}

void RenderContext::ClearIfPending() {
  if (!clearPending) return;
  clearPending = false;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
  SDL_RenderClear(renderer);
}

// A texture copied at its own size onto whole pixels samples texel centres, where nearest and
// linear filtering agree; a GL renderer on a software rasteriser samples one texel instead of
// four for it. Queued draws take the filter the texture has when they run, so the queue is sent
// before the filter changes (rare: a texture is mostly drawn one way).
void RenderContext::UseScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
  SDL_ScaleMode current = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &current) != 0 || current == mode) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture, mode);
}

void RenderContext::Flush() {
  ClearIfPending();
  if (vertices.empty()) return;
  SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++calls;
  vertices.clear();
  indices.clear();
}

void RenderContext::Push(SDL_Texture* texture, const SDL_Vertex quad[4]) {
  if (texture != batchTexture) {
    Flush();
    batchTexture = texture;
    UseScaleMode(texture, SDL_ScaleModeLinear);
  }
  AppendQuad(quad);
}

void RenderContext::AppendQuad(const SDL_Vertex quad[4]) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), quad, quad + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

bool RenderContext::IsAxisAligned(const Vector2 c[4]) {
  constexpr float e = 1e-5f;
  return std::fabs(c[0].y - c[1].y) < e && std::fabs(c[1].x - c[2].x) < e &&
         std::fabs(c[2].y - c[3].y) < e && std::fabs(c[3].x - c[0].x) < e;
}

// Unrotated quads go through SDL_RenderCopyExF: the software renderer blits rectangles far
// faster than it fills triangles, and GPU renderers batch the copies anyway.
void RenderContext::CopyAligned(const Sprite& sprite, const Vector2 corners[4], Color tint,
                                bool flipX, bool flipY) {
  const bool pendingClear = clearPending;
  clearPending = false;
  Flush();
  const Vector2 a = WorldToPixel(corners[0]), c = WorldToPixel(corners[2]);
  // Edges snap to whole pixels, each edge the same way for both neighbours, so tiles that touch
  // in the world touch on screen without a hairline between them.
  const float left = std::round(std::min(a.x, c.x)), right = std::round(std::max(a.x, c.x));
  const float top = std::round(std::min(a.y, c.y)), bottom = std::round(std::max(a.y, c.y));
  SDL_FRect dst{left, top, right - left, bottom - top};
  SDL_Rect src{sprite.x, sprite.y, sprite.width, sprite.height};
  if (sprite.shownAtTextureSize) {
    // Within two pixels of the texture, the copy takes the smaller of the two sizes.
    const auto fit = [](int& texture, float& shown) {
      const int whole = static_cast<int>(shown);
      if (std::abs(whole - texture) > 2) return;
      texture = std::min(texture, whole);
      shown = static_cast<float>(texture);
    };
    fit(src.w, dst.w);
    fit(src.h, dst.h);
  }
  // Mirrored geometry (negative scale) and the flip flags cancel each other out.
  const bool mirrorX = flipX != (corners[1].x < corners[0].x);
  const bool mirrorY = flipY != (corners[3].y < corners[0].y);
  const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  const SDL_Color color = ToSdlColor(tint);
  SDL_SetTextureColorMod(sprite.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(sprite.texture, color.a);
  // The blend mode is taken when the copy is queued, so the texture blends again for others.
  const bool blend = !sprite.opaque || color.a < 255;
  clearPending = pendingClear && (blend || dst.x > 0 || dst.y > 0 || dst.x + dst.w < width ||
                                  dst.y + dst.h < height);
  ClearIfPending();
  const bool unscaled = static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h;
  if (fewestTexels && unscaled && !blend && !mirrorY && !sprite.rowGradient.empty()) {
    ShadeGradient(sprite, src, dst, color);
    return;
  }
  if (fewestTexels && unscaled && !sprite.cells.empty()) {
    UseScaleMode(sprite.texture, SDL_ScaleModeNearest);
    DrawCells(sprite, src, dst, mirrorX, mirrorY, color);
    return;
  }
  UseScaleMode(sprite.texture, unscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  const auto copy = [&](const SDL_Rect& from, const SDL_FRect& to, bool blended) {
    if (!blended) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer, sprite.texture, &from, &to, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    if (!blended) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    ++calls;
  };
  if (!unscaled || sprite.rowBands.empty()) {
    copy(src, dst, blend);
    return;
  }
  for (const SpriteRowBand& band : sprite.rowBands) {
    // The copy may leave out the last row or two (see `fit`).
    const int first = band.firstRow, end = std::min(band.firstRow + band.rows, src.h);
    if (band.kind == SpriteRowBand::Kind::Clear || end <= first) continue;
    const float shownTop = dst.y + static_cast<float>(mirrorY ? src.h - end : first);
    const float rows = static_cast<float>(end - first);
    if (shownTop >= static_cast<float>(height) || shownTop + rows <= 0) continue;
    copy({src.x, src.y + first, src.w, end - first}, {dst.x, shownTop, dst.w, rows},
         band.kind == SpriteRowBand::Kind::Mixed || color.a < 255);
  }
}

// The rows' edges fall on whole pixels, so no pixel's centre lies on an edge that two quads
// share or that ends the picture: each pixel is drawn once whatever the rasteriser's rule for
// edges. A row's colour is then the blend at its centre, half a row past its stop: a fraction of
// a step, as the stops are a step from the rows anyway.
void RenderContext::ShadeGradient(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst,
                                  SDL_Color tint) {
  const float left = std::max(dst.x, 0.0f);
  const float right = std::min(dst.x + dst.w, static_cast<float>(width));
  if (right <= left) return;
  const std::vector<SpriteRowColour>& stops = sprite.rowGradient;
  const auto tinted = [tint](float r, float g, float b) {
    const auto channel = [](float value, Uint8 mod) {
      return static_cast<Uint8>(std::clamp(value * mod / 255.0f + 0.5f, 0.0f, 255.0f));
    };
    return SDL_Color{channel(r, tint.r), channel(g, tint.g), channel(b, tint.b), 255};
  };
  // The colour at `row` of the region, on the blend between the stops around it.
  const auto colourAt = [&](int row) {
    std::size_t next = 1;
    while (next + 1 < stops.size() && stops[next].row < row) ++next;
    const SpriteRowColour& a = stops[next - 1];
    const SpriteRowColour& b = stops[next];
    const float t = b.row > a.row
                        ? std::clamp(static_cast<float>(row - a.row) / (b.row - a.row), 0.0f, 1.0f)
                        : 0.0f;
    return tinted(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
  };
  // (top edge of a row on screen, its colour): each stop the copy shows, then the copy's end.
  std::vector<std::pair<float, SDL_Color>> knots;
  for (const SpriteRowColour& stop : stops) {
    if (stop.row >= src.h - 1) break;
    knots.emplace_back(dst.y + static_cast<float>(stop.row), tinted(stop.r, stop.g, stop.b));
  }
  knots.emplace_back(dst.y + static_cast<float>(src.h), colourAt(src.h - 1));
  vertices.clear();
  indices.clear();
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const auto [top, topColour] = knots[i];
    const auto [bottom, bottomColour] = knots[i + 1];
    if (bottom <= 0 || top >= static_cast<float>(height)) continue;
    const SDL_Vertex quad[4] = {{{left, top}, topColour, {0, 0}},
                                {{right, top}, topColour, {0, 0}},
                                {{right, bottom}, bottomColour, {0, 0}},
                                {{left, bottom}, bottomColour, {0, 0}}};
    AppendQuad(quad);
  }
  if (!vertices.empty()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++calls;
  }
  vertices.clear();
  indices.clear();
}

// Quads at whole pixels over texels one to one sample each texel at its centre, so the cells
// show exactly what a copy shows. The colour and alpha of the tint go with the vertices.
void RenderContext::DrawCells(const Sprite& sprite, const SDL_Rect& src, const SDL_FRect& dst,
                              bool mirrorX, bool mirrorY, SDL_Color tint) {
  int textureWidth = 1, textureHeight = 1;
  SDL_QueryTexture(sprite.texture, nullptr, nullptr, &textureWidth, &textureHeight);
  SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sprite.texture, 255);
  const bool solidShowsSolid = tint.a == 255;
  for (const bool solid : {true, false}) {
    vertices.clear();
    indices.clear();
    for (const SpriteCell& cell : sprite.cells) {
      if ((cell.solid && solidShowsSolid) != solid) continue;
      // The copy may leave out the last column or row or two (see `fit`).
      const int w = std::min(cell.x + cell.width, src.w) - cell.x;
      const int h = std::min(cell.y + cell.height, src.h) - cell.y;
      if (w <= 0 || h <= 0) continue;
      const float left = dst.x + static_cast<float>(mirrorX ? src.w - cell.x - w : cell.x);
      const float top = dst.y + static_cast<float>(mirrorY ? src.h - cell.y - h : cell.y);
      if (left >= static_cast<float>(width) || left + w <= 0 || top >= static_cast<float>(height) ||
          top + h <= 0) {
        continue;
      }
      float u0 = static_cast<float>(src.x + cell.x) / textureWidth;
      float u1 = static_cast<float>(src.x + cell.x + w) / textureWidth;
      float v0 = static_cast<float>(src.y + cell.y) / textureHeight;
      float v1 = static_cast<float>(src.y + cell.y + h) / textureHeight;
      if (mirrorX) std::swap(u0, u1);
      if (mirrorY) std::swap(v0, v1);
      const float right = left + static_cast<float>(w), bottom = top + static_cast<float>(h);
      const SDL_Vertex quad[4] = {{{left, top}, tint, {u0, v0}},
                                  {{right, top}, tint, {u1, v0}},
                                  {{right, bottom}, tint, {u1, v1}},
                                  {{left, bottom}, tint, {u0, v1}}};
      AppendQuad(quad);
    }
    if (vertices.empty()) continue;
    // Like a copy, the batch takes the blend mode the texture has when it is queued.
    if (solid) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, sprite.texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    if (solid) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    ++calls;
  }
  vertices.clear();
  indices.clear();
}

void RenderContext::DrawSprite(const Sprite& sprite, Vector2 position, float rotation,
                               Vector2 scale_, Color tint, bool flipX, bool flipY,
                               const Vector2* size) {
  const Vector2 extent =
      size ? *size
           : Vector2{sprite.width / sprite.pixelsPerUnit, sprite.height / sprite.pixelsPerUnit};
  const float left = -sprite.pivot.x * extent.x, right = left + extent.x;
  const float bottom = -sprite.pivot.y * extent.y, top = bottom + extent.y;
  const Vector2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  const float radians = rotation * Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p{local[i].x * scale_.x, local[i].y * scale_.y};
    corners[i] = {position.x + p.x * c - p.y * s, position.y + p.x * s + p.y * c};
  }
  DrawQuad(sprite, corners, tint, flipX, flipY);
}

void RenderContext::DrawQuad(const Sprite& sprite, const Vector2 corners[4], Color tint, bool flipX,
                             bool flipY) {
  if (!sprite.texture || tint.a <= 0) return;
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
  }
  if (maxX < viewRect.x || minX > viewRect.x + viewRect.width || maxY < viewRect.y ||
      minY > viewRect.y + viewRect.height) {
    return;
  }
  if (IsAxisAligned(corners)) {
    CopyAligned(sprite, corners, tint, flipX, flipY);
    return;
  }
  int textureWidth = 1, textureHeight = 1;
  SDL_QueryTexture(sprite.texture, nullptr, nullptr, &textureWidth, &textureHeight);
  float u0 = static_cast<float>(sprite.x) / textureWidth;
  float u1 = static_cast<float>(sprite.x + sprite.width) / textureWidth;
  // Texture rows run top to bottom, the world's y runs up.
  float vTop = static_cast<float>(sprite.y) / textureHeight;
  float vBottom = static_cast<float>(sprite.y + sprite.height) / textureHeight;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  const SDL_Color color = ToSdlColor(tint);
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 pixel = WorldToPixel(corners[i]);
    quad[i] = {{pixel.x, pixel.y}, color, uv[i]};
  }
  // SDL's software renderer turns two triangles that form an upright rectangle into a plain
  // copy and loses a quarter turn of the texture on the way; a hundredth of a pixel off keeps it
  // a pair of triangles.
  if (std::fabs(quad[0].position.x - quad[1].position.x) < 1e-3f) quad[0].position.x += 0.01f;
  Push(sprite.texture, quad);
}

}  // namespace engine
