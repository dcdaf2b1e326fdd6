#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Rasterising the game's SVG art is most of a start once the music is cached, and a raster only
// changes with the file's text and the size it is drawn at: rasters are kept as files in a
// folder, keyed by both (and by the rasteriser's version), and read back on later starts. A file
// that is missing, damaged or made for other art is ignored; the art is rasterised anew and the
// file rewritten. Without a folder nothing is kept.
class RasterCache {
 public:
  // The folder's files, one per raster; empty turns the cache off.
  void SetFolder(std::filesystem::path folder_) { folder = std::move(folder_); }
  const std::filesystem::path& Folder() const { return folder; }

  // The raster of `text` at width x height (RGBA32) when the folder holds it; null otherwise.
  SDL_Surface* Find(const std::string& text, int width, int height) const;
  // Keeps `surface` (RGBA32) as the raster of `text` at width x height; a failed write only
  // costs the next start.
  void Keep(const std::string& text, int width, int height, const SDL_Surface& surface) const;

  static std::uint64_t Key(const std::string& text, int width, int height);

 private:
  std::filesystem::path FileOf(std::uint64_t key) const;

  std::filesystem::path folder;
};

}  // namespace engine
