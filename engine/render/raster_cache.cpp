/*
 * Stores each raster as one file: a fixed header, then the pixels. Keep and Find derive the file
 * name from the same key, and Find returns a surface only if magic, key, sides, file length and
 * checksum all agree. Every failure gives the same null, so a caller simply rasterises again.
 */
#include "engine/render/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/content_hash.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'P', 'T', 'R', 'A', 'S', 'T', 'R', '1'};
// The sprite library refuses larger art, so a larger side is damage.
constexpr std::uint32_t kMaxSide = 16384;

// Written and read as raw memory, so a change to the fields or their order needs a new kMagic, or
// old files would be misread.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t width;
  std::uint32_t height;    // the surface's own size, which may differ from the size asked for
  std::uint64_t checksum;  // of the pixels, rows packed
};

}  // namespace

std::uint64_t RasterCache::Key(const std::string& text, int width, int height) {
  // A new SDL_image may rasterise the same text differently.
  const int parts[] = {width, height, SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION,
                       SDL_IMAGE_PATCHLEVEL};
  // The hash of the numbers feeds the hash of the text, so a change in either gives another file
  // name.
  return ContentHash(text.data(), text.size(), ContentHash(parts, sizeof parts));
}

std::filesystem::path RasterCache::FileOf(std::uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
  return folder / name;
}

SDL_Surface* RasterCache::Find(const std::string& text, int width, int height) const {
  if (folder.empty()) return nullptr;
  const std::uint64_t key = Key(text, width, height);
  const std::filesystem::path file = FileOf(key);
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key) return nullptr;
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
      header.height > kMaxSide) {
    return nullptr;
  }
  // The sides are bounded first, so this is at most 16384 * 16384 * 4 = 1 GiB. The exact length
  // check then turns away a cut-off file before a surface is allocated.
  const std::size_t bytes = std::size_t{header.width} * header.height * 4;
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) != sizeof header + bytes || ec) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                     static_cast<int>(header.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // Rows of RGBA32 are packed as the file holds them: read straight into the surface, no copy.
  auto* pixels = static_cast<char*>(surface->pixels);
  // One read can fill the surface only if its rows have no padding, that is, if the pitch is four
  // bytes per pixel.
  if (static_cast<std::size_t>(surface->pitch) != std::size_t{header.width} * 4 ||
      !in.read(pixels, static_cast<std::streamsize>(bytes)) ||
      ContentHash(pixels, bytes) != header.checksum) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // The caller owns the surface and must free it.
  return surface;
}

void RasterCache::Keep(const std::string& text, int width, int height,
                       const SDL_Surface& surface) const {
  if (folder.empty() || surface.format->format != SDL_PIXELFORMAT_RGBA32) return;
  const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
  std::vector<char> pixels(row * surface.h);
  for (int y = 0; y < surface.h; ++y) {
    // A surface's pitch may exceed its row of pixels, so rows are copied singly to drop the
    // padding, which would otherwise enter the file and the checksum.
    std::memcpy(pixels.data() + y * row,
                static_cast<const char*>(surface.pixels) + y * surface.pitch, row);
  }
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = Key(text, width, height);
  header.width = static_cast<std::uint32_t>(surface.w);
  header.height = static_cast<std::uint32_t>(surface.h);
  header.checksum = ContentHash(pixels.data(), pixels.size());
  WriteFileWhole(FileOf(header.key), {{reinterpret_cast<const char*>(&header), sizeof header},
                                      {pixels.data(), pixels.size()}});
}

}  // namespace engine
