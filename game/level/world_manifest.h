#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ManifestRegion {
  std::string name;
  // Map files relative to the manifest's folder, in play order.
  std::vector<std::string> levels;
};

struct ManifestWorld {
  std::string name;
  std::vector<ManifestRegion> regions;
};

// The worlds of the game, their regions and the level maps of each region in play order, as
// assets/levels/worlds.json lists them: {"worlds":[{"name":..,"regions":[{"name":..,
// "levels":["w1/r1l1.tmj", ...]}]}]}.
struct WorldManifest {
  std::filesystem::path folder;  // where the level paths start
  std::vector<ManifestWorld> worlds;

  // The map file of a level, all numbers 1-based; empty when the position is not listed.
  std::filesystem::path LevelFile(int world, int region, int level) const;
};

struct WorldManifestLoadResult {
  std::optional<WorldManifest> manifest;
  std::vector<std::string> errors;

  bool ok() const { return manifest.has_value(); }
  std::string ErrorText() const;
};

// Reads and checks the manifest: every level file exists inside the manifest's folder and no
// level is listed twice. A region may be empty (it then counts as having no next level), but the
// first region of every world needs a level, since a world opens at region 1, level 1.
WorldManifestLoadResult LoadWorldManifest(const std::filesystem::path& file);
// The same for text in memory; `fileName` names it in messages.
WorldManifestLoadResult ParseWorldManifest(std::string_view text, const std::string& fileName,
                                           const std::filesystem::path& folder);

}  // namespace game
