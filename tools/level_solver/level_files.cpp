/*
 * Lists the levels of the world manifest with their keys and map files, and resolves what a user
 * names, a key or a path, to a map file. Keys are looked up in a freshly loaded manifest on each
 * call.
 */
#include "tools/level_solver/level_files.h"

#include <regex>

#include "game/core/asset_path.h"
#include "game/level/level_manager.h"
#include "game/level/world_manifest.h"

namespace level_tools {

std::filesystem::path AssetsFolder() {
  return game::AssetPath::Root();
}

std::vector<ManifestLevel> ManifestLevels(std::string& error) {
  game::WorldManifestLoadResult loaded =
      game::LoadWorldManifest(AssetsFolder() / "levels/worlds.json");
  if (!loaded.ok()) {
    error = loaded.ErrorText();
    return {};
  }
  std::vector<ManifestLevel> levels;
  const auto& worlds = loaded.manifest->worlds;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    for (std::size_t r = 0; r < worlds[w].regions.size(); ++r) {
      for (std::size_t l = 0; l < worlds[w].regions[r].levels.size(); ++l) {
        // Keys and LevelFile count from one, the vectors from zero.
        const int world = int(w) + 1, region = int(r) + 1, level = int(l) + 1;
        levels.push_back({game::LevelManager::CreateKey(world, region, level),
                          loaded.manifest->LevelFile(world, region, level)});
      }
    }
  }
  return levels;
}

std::filesystem::path LevelMapFile(const std::string& level, std::string& error) {
  static const std::regex key("W[0-9]+R[0-9]+L[0-9]+");
  // The whole text must match, so anything else, even a path containing a key, is returned as a
  // path without checking that it exists.
  if (!std::regex_match(level, key)) return level;
  for (const ManifestLevel& listed : ManifestLevels(error)) {
    if (listed.key == level) return listed.file;
  }
  // Keeps the loader's own reason when the manifest could not be read.
  if (error.empty()) error = "level " + level + " is not in assets/levels/worlds.json";
  return {};
}

}  // namespace level_tools
