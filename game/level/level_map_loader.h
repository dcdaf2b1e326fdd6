#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/level_element_registry.h"
#include "game/level/level_map.h"

namespace game {

// A map, or the reasons it could not be used. Each error names the file, the layer or object and
// what is wrong, so that a designer can fix the map without reading code.
struct LevelMapLoadResult {
  std::optional<LevelMap> map;
  std::vector<std::string> errors;

  bool ok() const { return map.has_value(); }
  // All errors, one a line.
  std::string ErrorText() const;
};

// Reads Tiled JSON maps (.tmj) and their JSON tilesets (.tsj), checks them against the element
// registry and converts positions into game units. Maps may come from outside the game (mods,
// fuzzing), so nothing in the input may crash it, hang it or make it read outside the assets
// folder.
class LevelMapLoader {
 public:
  // Tiles, per side: room for a level copied many times along its run. Memory stays bounded by
  // the file limit, since every cell is written out (no compressed layers).
  static constexpr int MaxMapSide = 32768;
  static constexpr std::uintmax_t MaxFileBytes = 32u * 1024u * 1024u;
  // Objects over all object layers; the fullest level holds about 250. Every object becomes a
  // physics body, and Box2D pairs each two whose boxes overlap once after they are made (bodies
  // that never move too, before it drops those pairs), so a pile of objects on one spot costs
  // memory with the square of its size: 5,000 coins on one spot take about 230 MB.
  static constexpr std::size_t MaxObjects = 5000;

  explicit LevelMapLoader(std::filesystem::path assetsFolder,
                          LevelElementRegistry registry = LevelElementRegistry::Standard());

  LevelMapLoadResult Load(const std::filesystem::path& mapFile) const;
  // A map already in memory; tileset sources resolve against `mapFolder`. `fileName` is the name
  // the messages use.
  LevelMapLoadResult Parse(std::string_view text, const std::string& fileName,
                           const std::filesystem::path& mapFolder) const;

  const std::filesystem::path& AssetsFolder() const { return assetsFolder; }
  const LevelElementRegistry& Registry() const { return registry; }
  // The name a file goes by in messages: "assets/levels/w1/r1l2.tmj" inside the assets folder,
  // the path as given outside it.
  std::string DisplayName(const std::filesystem::path& file) const;

 private:
  std::filesystem::path assetsFolder;
  LevelElementRegistry registry;
};

}  // namespace game
