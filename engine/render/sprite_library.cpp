/*
 * Turns art files and raw pixels into shared sprites and makes their SDL textures. A load looks
 * for an earlier sprite first; on a miss the bytes go through ReadArt and a raster step to Adopt,
 * which records the entry and calls MakeTexture. Entries are only ever added, so the indices in
 * byKey stay good while the vector grows. Changing the renderer swaps the texture inside the same
 * Sprite objects, so callers keep their pointers. DetachRenderer has to run while the old renderer
 * still exists, because SDL frees a renderer's textures along with it.
 */
#include "engine/render/sprite_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Reads one numeric attribute of the root <svg> element ("48", "48px"); 0 when absent.
float SvgAttribute(const std::string& head, const std::string& name) {
  // The leading space keeps a name such as stroke-width from matching width.
  const std::string needle = " " + name + "=\"";
  auto at = head.find(needle);
  if (at == std::string::npos) return 0;
  // strtof stops at the first character that is not part of a number, so 48px gives 48.
  return std::strtof(head.c_str() + at + needle.size(), nullptr);
}

// The authored size of an SVG: width/height attributes, else the viewBox.
bool SvgSize(const std::string& text, float& width, float& height) {
  auto start = text.find("<svg");
  if (start == std::string::npos) return false;
  auto end = text.find('>', start);
  const std::string head = text.substr(start, end - start);
  width = SvgAttribute(head, "width");
  height = SvgAttribute(head, "height");
  if (width > 0 && height > 0) return true;
  auto box = head.find("viewBox=\"");
  if (box == std::string::npos) return false;
  // The 9 skips the attribute name, the equals sign and the quote, so the stream starts at the
  // four numbers: 0 0 48 24 gives a width of 48 and a height of 24.
  std::istringstream in(head.substr(box + 9));
  float x = 0, y = 0;
  in >> x >> y >> width >> height;
  return width > 0 && height > 0;
}

bool IsSvg(const std::string& path) {
  return std::filesystem::path(path).extension() == ".svg";
}

// Takes over the surface: one already in RGBA32 comes straight back, another is freed even when
// its conversion fails and null is returned. Null passes through, so Rasterise can check once,
// after the call.
SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

SpriteLibrary::~SpriteLibrary() {
  DetachRenderer();
  for (auto& entry : entries) SDL_FreeSurface(entry.surface);
}

SpriteLibrary& SpriteLibrary::Current() {
  static SpriteLibrary fallback;
  if (Engine::HasCurrent()) {
    if (auto* system = Engine::Current().GetSystem<RenderSystem>()) return system->sprites();
  }
  return fallback;
}

void SpriteLibrary::SetPixelDensity(float value) {
  const float clamped = std::clamp(value, 0.125f, 8.0f);
  // Compares the clamped value, so asking for 10 and then 20 (both 8) keeps the lists. byRequest
  // needs no clearing, as the density is part of its key.
  if (clamped != density) spriteLists.clear();
  density = clamped;
}

// The pointer leads into the map: keeping another list under the same key replaces what it shows,
// and a change of density ends its life, so use it at once.
const std::vector<SpritePtr>* SpriteLibrary::FindSpriteList(const std::string& key) const {
  auto it = spriteLists.find(key);
  return it == spriteLists.end() ? nullptr : &it->second;
}

void SpriteLibrary::KeepSpriteList(std::string key, std::vector<SpritePtr> sprites) {
  spriteLists[std::move(key)] = std::move(sprites);
}

SpritePtr SpriteLibrary::Load(const std::string& path, float pixelsPerUnit, Vector2 pivot) {
  const std::string request = path + "|" + std::to_string(pixelsPerUnit) + "|" +
                              std::to_string(pivot.x) + "," + std::to_string(pivot.y) + "|" +
                              std::to_string(density);
  if (auto it = byRequest.find(request); it != byRequest.end()) return it->second;
  SpritePtr sprite = LoadUncached(path, pixelsPerUnit, pivot);
  // Failures are not remembered, so a missing file is read and logged again on the next request.
  if (sprite) byRequest[request] = sprite;
  return sprite;
}

// The file's bytes; null (and logged) when it cannot be read, is empty or is too large.
std::optional<std::string> SpriteLibrary::ReadArt(const std::string& path) {
  BoundedFile::ReadResult file = BoundedFile::Read(path, MaxFileBytes);
  if (!file.ok() || file.bytes->empty()) {
    Debug::LogError("sprite file " + path + " " + (file.ok() ? "is empty" : file.problem));
    return std::nullopt;
  }
  return std::move(*file.bytes);
}

SpritePtr SpriteLibrary::LoadUncached(const std::string& path, float pixelsPerUnit, Vector2 pivot) {
  const std::optional<std::string> file = ReadArt(path);
  if (!file) return nullptr;
  const std::string& text = *file;
  int width = 0, height = 0;
  float svgWidth = 0, svgHeight = 0;
  if (IsSvg(path) && SvgSize(text, svgWidth, svgHeight)) {
    // A 48-unit side at density 1.5 becomes 72 pixels. The floor of 1 matters because 0 x 0 stands
    // for the art's own size.
    width = std::max(1, static_cast<int>(std::lround(svgWidth * density)));
    height = std::max(1, static_cast<int>(std::lround(svgHeight * density)));
  }
  const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                          std::to_string(pixelsPerUnit);
  if (auto it = byKey.find(key); it != byKey.end()) return entries[it->second].sprite;

  SDL_Surface* surface = Rasterise(path, text, width, height);
  if (!surface) return nullptr;
  // Raster images are drawn at their own resolution; only vector art follows the density.
  const float scale = IsSvg(path) ? static_cast<float>(surface->h) / std::max(svgHeight, 1.0f) : 1;
  return Adopt(key, std::filesystem::path(path).stem().string(), surface, pixelsPerUnit * scale,
               pivot, {path, width, height, false});
}

SDL_Surface* SpriteLibrary::Rasterise(const std::string& path, const std::string& text, int width,
                                      int height) {
  const bool svg = IsSvg(path);
  if (svg) {
    if (SDL_Surface* kept = rasters.Find(text, width, height)) return kept;
  }
  // SDL reads straight from text without copying it, so text must live until the close below. The
  // size fits an int because ReadArt refuses files over MaxFileBytes.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  // Other formats ignore width and height. The 0 tells SDL_image to leave rw open, so it is closed
  // exactly once, on the next line.
  SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  surface = ToRgba(surface);
  if (!surface) {
    Debug::LogError("could not read sprite " + path + ": " + IMG_GetError());
    return nullptr;
  }
  if (svg) rasters.Keep(text, width, height, *surface);
  return surface;
}

SDL_Surface* SpriteLibrary::RasteriseStretched(const std::string& path, const std::string& text,
                                               int width, int height) {
  // Vector art is drawn as large as fits (the same scale both ways), then stretched the rest.
  SDL_Surface* surface = Rasterise(path, text, width, height);
  // Art of 48 x 24 asked for at 100 x 100 arrives as 100 x 50 and needs the stretch; an exact fit
  // goes back as it is.
  if (!surface || (surface->w == width && surface->h == height)) return surface;
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sized || SDL_SoftStretchLinear(surface, nullptr, sized, nullptr) != 0) {
    Debug::LogError("could not size sprite " + path + ": " + SDL_GetError());
    SDL_FreeSurface(sized);
    sized = nullptr;
  }
  SDL_FreeSurface(surface);
  return sized;
}

// Uses the size recorded at the first load, not the present density, so the new pixels match the
// width and height the sprite already reports.
SDL_Surface* SpriteLibrary::Remake(const ArtSource& source) {
  const std::optional<std::string> file = ReadArt(source.path);
  if (!file) return nullptr;
  return source.stretched ? RasteriseStretched(source.path, *file, source.width, source.height)
                          : Rasterise(source.path, *file, source.width, source.height);
}

SpritePtr SpriteLibrary::LoadForShownSize(const std::string& path, Vector2 shownPixels,
                                          float pixelsPerUnit, Vector2 pivot) {
  const auto keyFor = [&](int width, int height) {
    return path + "@shown" + std::to_string(width) + "x" + std::to_string(height) + "/" +
           std::to_string(pixelsPerUnit) + "|" + std::to_string(pivot.x) + "," +
           std::to_string(pivot.y);
  };
  const auto textureSide = [](float shown) {
    return std::clamp(static_cast<int>(std::lround(shown)) + 1, 1, 16384);
  };
  // Both sides given, the sprite is found without reading the file: every level rebuild asks
  // again for each of its tiles.
  if (shownPixels.y > 0) {
    const auto it = byKey.find(keyFor(textureSide(shownPixels.x), textureSide(shownPixels.y)));
    if (it != byKey.end()) return entries[it->second].sprite;
  }
  const std::optional<std::string> file = ReadArt(path);
  if (!file) return nullptr;
  float svgWidth = 0, svgHeight = 0;
  if (shownPixels.y <= 0 && IsSvg(path) && SvgSize(*file, svgWidth, svgHeight)) {
    // A width of 200 for 48 x 24 art gives a height of 100. SvgSize succeeds only with positive
    // sides, so this never divides by zero.
    shownPixels.y = shownPixels.x * svgHeight / svgWidth;
  }
  const int width = textureSide(shownPixels.x);
  const int height = textureSide(shownPixels.y);
  const std::string key = keyFor(width, height);
  // Catches a height worked out just now, which the first lookup could not know.
  if (auto it = byKey.find(key); it != byKey.end()) return entries[it->second].sprite;
  SDL_Surface* surface = RasteriseStretched(path, *file, width, height);
  if (!surface) return nullptr;
  std::vector<SpriteRowBand> bands = FindRowBands(*surface);
  const bool opaque = bands.size() == 1 && bands.front().kind == SpriteRowBand::Kind::Solid;
  // Found before the sprite takes the surface: once it has its texture the raster is let go.
  std::vector<SpriteRowColour> gradient;
  if (opaque) gradient = FindRowGradient(*surface);
  // Smaller pictures show too few empty texels to pay for the quads.
  constexpr int kCellPictureArea = 256 * 256;
  std::vector<SpriteCell> cells;
  if (!opaque && width * height >= kCellPictureArea) cells = FindCells(*surface);
  auto sprite = Adopt(key, std::filesystem::path(path).stem().string(), surface, pixelsPerUnit,
                      pivot, {path, width, height, true});
  sprite->shownAtTextureSize = true;
  sprite->opaque = opaque;
  sprite->rowBands = std::move(bands);
  sprite->rowGradient = std::move(gradient);
  sprite->cells = std::move(cells);
  return sprite;
}

std::vector<SpritePtr> SpriteLibrary::LoadFrames(const std::string& folder,
                                                 const std::string& prefix, float pixelsPerUnit,
                                                 Vector2 pivot) {
  // (frame number, path): frame_10 comes after frame_9, not after frame_1.
  std::vector<std::pair<long, std::string>> paths;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    const std::string stem = file.path().stem().string();
    if (file.path().extension() != ".svg" || stem.rfind(prefix, 0) != 0) continue;
    const std::string rest = stem.substr(prefix.size());
    // Up to nine digits fit a 32-bit long, so stol cannot overflow. For the prefix run_ this drops
    // run_ itself and run_1b.
    if (rest.empty() || rest.size() > 9 || !std::all_of(rest.begin(), rest.end(), ::isdigit)) {
      continue;
    }
    paths.emplace_back(std::stol(rest), file.path().string());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<SpritePtr> frames;
  for (const auto& [number, path] : paths) {
    // A frame that fails to load is left out, and those after it move up one place.
    if (auto sprite = Load(path, pixelsPerUnit, pivot)) frames.push_back(sprite);
  }
  return frames;
}

SpritePtr SpriteLibrary::CreateFromPixels(std::string name, int width, int height,
                                          const std::uint8_t* rgba, float pixelsPerUnit,
                                          Vector2 pivot) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int row = 0; row < height; ++row) {
    // Copied row by row because the surface's pitch may exceed width * 4 bytes, while the source
    // rows are packed tightly. The caller may free its bytes afterwards.
    std::copy_n(rgba + static_cast<std::size_t>(row) * width * 4, width * 4,
                static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
  }
  // Generated sprites are never shared by key: each call is its own picture.
  return Adopt({}, std::move(name), surface, pixelsPerUnit, pivot, ArtSource{});
}

SpritePtr SpriteLibrary::SoftDisc(int size) {
  const std::string key = "soft-disc@" + std::to_string(size);
  if (auto it = byKey.find(key); it != byKey.end()) return entries[it->second].sprite;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 255);
  const float radius = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
      // Fully opaque out to two thirds of the radius, then fading to nothing at the rim: d = 5/6
      // gives 0.5, stored as 127. Corners have d above 1 and clamp to 0.
      const float alpha = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
      pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(alpha * 255);
    }
  }
  SpritePtr sprite =
      CreateFromPixels("soft-disc", size, size, pixels.data(), static_cast<float>(size));
  byKey[key] = entries.size() - 1;
  return sprite;
}

// Takes ownership of the surface. Callers must not touch it afterwards, as MakeTexture may already
// have freed it.
std::shared_ptr<Sprite> SpriteLibrary::Adopt(std::string key, std::string name,
                                             SDL_Surface* surface, float pixelsPerUnit,
                                             Vector2 pivot, ArtSource source) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = surface->w;
  sprite->height = surface->h;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  entries.push_back({sprite, surface, std::move(source)});
  if (!key.empty()) byKey[std::move(key)] = entries.size() - 1;
  MakeTexture(entries.back());
  return sprite;
}

void SpriteLibrary::MakeTexture(Entry& entry) {
  if (!renderer || entry.sprite->texture) return;
  if (!entry.surface) entry.surface = Remake(entry.source);
  if (!entry.surface) return;  // logged; the sprite draws nothing rather than stale pixels
  SDL_Texture* texture = CreateTextureFor(renderer, entry.surface);
  if (!texture) {
    Debug::LogError("could not make a texture for sprite " + entry.sprite->name + ": " +
                    SDL_GetError());
    // The surface stays in the entry, so the next renderer can try again without reading the file.
    return;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.sprite->texture = texture;
  if (!entry.source.path.empty()) {
    SDL_FreeSurface(entry.surface);
    entry.surface = nullptr;
  }
}

std::size_t SpriteLibrary::KeptPixelBytes() const {
  std::size_t bytes = 0;
  for (const Entry& entry : entries) {
    if (entry.surface) bytes += static_cast<std::size_t>(entry.surface->pitch) * entry.surface->h;
  }
  return bytes;
}

void SpriteLibrary::AttachRenderer(SDL_Renderer* value) {
  if (renderer == value) return;
  // Textures belong to the renderer that made them. Detaching also sets renderer to null, so the
  // new value has to be stored after it.
  DetachRenderer();
  renderer = value;
  for (auto& entry : entries) MakeTexture(entry);
}

void SpriteLibrary::DetachRenderer() {
  for (auto& entry : entries) {
    if (entry.sprite->texture) SDL_DestroyTexture(entry.sprite->texture);
    // The null lets MakeTexture build a new texture later; without it the early return there would
    // keep the destroyed one in use.
    entry.sprite->texture = nullptr;
  }
  renderer = nullptr;
}

}  // namespace engine
