#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/raster_cache.h"
#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Loads sprites and keeps them: one rasterisation per file and size, textures made as soon as a
// renderer exists (and remade when the renderer changes). Sprites stay valid as long as the
// library; their texture pointer may be null until a renderer is attached. The pixels of art
// loaded from a file are let go once they are a texture (the texture is what is drawn; keeping
// both held every picture twice) and made again from the file, through the raster cache, when a
// new renderer needs them; generated pixels have no file to come back from and are kept.
class SpriteLibrary {
 public:
  // An art file larger than this is refused (the largest of the game's own is 260 KB).
  static constexpr std::uintmax_t MaxFileBytes = 16u * 1024u * 1024u;

  SpriteLibrary() = default;
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The library of the current engine's render system, or a shared one without textures when
  // the engine has no render system (logic tests).
  static SpriteLibrary& Current();

  // Texture pixels per authored pixel. SVG art is drawn for a 1440-pixel-high screen; the render
  // system sets this from the height of its output so art is rasterised at screen resolution.
  float pixelDensity() const { return density; }
  void SetPixelDensity(float value);

  // An SVG (or any image SDL_image reads) as a sprite named after the file's stem.
  // `pixelsPerUnit` counts authored pixels per world unit. Returns null (and logs) when the file
  // cannot be read, is no regular file or is larger than MaxFileBytes. Cached by path and
  // rasterised size.
  SpritePtr Load(const std::string& path, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
  // A picture for a place on screen `shownPixels` large (screen pixels, both ways: a picture
  // shown stretched is stretched once here, not on every frame; a height of 0 keeps the
  // picture's own proportions), as a sprite with
  // `pixelsPerUnit` texture pixels per unit of its object. The texture is a pixel larger each way
  // than shown, so rounding to whole pixels never leaves it scaled (Sprite::shownAtTextureSize).
  // Null (and logged) as Load.
  SpritePtr LoadForShownSize(const std::string& path, Vector2 shownPixels, float pixelsPerUnit,
                             Vector2 pivot = {0.5f, 0.5f});
  // Every "<prefix><number>.svg" in `folder` (e.g. run_0.svg, run_1.svg), in file order; the
  // animation clip sorts them by number.
  std::vector<SpritePtr> LoadFrames(const std::string& folder, const std::string& prefix,
                                    float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
  // A sprite from RGBA bytes (4 per pixel, rows top to bottom), for generated shapes and tests.
  SpritePtr CreateFromPixels(std::string name, int width, int height, const std::uint8_t* rgba,
                             float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
  // A white disc with a soft rim, `size` pixels across: the default particle.
  SpritePtr SoftDisc(int size = 32);

  // Lists of sprites that callers put together from many loads (the frames of an animation),
  // kept under the caller's key: level rebuilds ask for the same lists hundreds of times. A
  // change of pixel density forgets them, as the sprites they hold were rasterised for the old
  // one. FindSpriteList answers null for a key never kept.
  const std::vector<SpritePtr>* FindSpriteList(const std::string& key) const;
  void KeepSpriteList(std::string key, std::vector<SpritePtr> sprites);

  // Called by the render system; textures are made for every sprite loaded so far.
  void AttachRenderer(SDL_Renderer* renderer);
  // Frees the textures (they die with their renderer); the next renderer gets them made again.
  void DetachRenderer();
  std::size_t size() const { return entries.size(); }
  // Bytes of sprite pixels held besides the textures: generated sprites, and art that has no
  // texture yet.
  std::size_t KeptPixelBytes() const;

  // Rasters of SVG art kept between runs; off until the program gives it a folder.
  RasterCache& rasterCache() { return rasters; }

 private:
  SpritePtr LoadUncached(const std::string& path, float pixelsPerUnit, Vector2 pivot);
  // Where a sprite's pixels come from when they must be made again: the art file rasterised at
  // width x height (0 x 0: at its own size), stretched to exactly that size when `stretched`.
  // No path: generated pixels, kept for as long as the sprite.
  struct ArtSource {
    std::string path;
    int width = 0;
    int height = 0;
    bool stretched = false;
  };
  struct Entry {
    std::shared_ptr<Sprite> sprite;
    SDL_Surface* surface = nullptr;  // null while a texture holds the art
    ArtSource source;
  };
  static std::optional<std::string> ReadArt(const std::string& path);
  // The file rasterised (or decoded) so that it fits inside width x height, SVG art from the
  // raster cache when it holds it; null and logged when it cannot be.
  SDL_Surface* Rasterise(const std::string& path, const std::string& text, int width, int height);
  // The same, stretched to exactly width x height when it does not fill it.
  SDL_Surface* RasteriseStretched(const std::string& path, const std::string& text, int width,
                                  int height);
  // The entry's pixels made again from its source; null and logged when they cannot be.
  SDL_Surface* Remake(const ArtSource& source);
  std::shared_ptr<Sprite> Adopt(std::string key, std::string name, SDL_Surface* surface,
                                float pixelsPerUnit, Vector2 pivot, ArtSource source);
  void MakeTexture(Entry& entry);

  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> byKey;
  // The same request again (path, units, pivot, density) finds its sprite without reading the
  // file: level rebuilds ask for the same art hundreds of times.
  std::unordered_map<std::string, SpritePtr> byRequest;
  std::unordered_map<std::string, std::vector<SpritePtr>> spriteLists;
  SDL_Renderer* renderer = nullptr;
  float density = 1;
  RasterCache rasters;
};

}  // namespace engine
