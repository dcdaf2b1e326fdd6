#include "game/core/asset_path.h"

#include <cstdlib>
#include <filesystem>

namespace game {

std::string AssetPath::Root() {
  if (!root.empty()) return root;
  if (const char* env = std::getenv("PEBBLETREKS_ASSETS"); env && *env) return env;
  std::filesystem::path dir = std::filesystem::current_path();
  for (int up = 0; up <= 3; ++up, dir = dir.parent_path()) {
    std::error_code ignored;
    if (std::filesystem::is_directory(dir / "assets" / "levels", ignored)) {
      return (dir / "assets").string();
    }
  }
  return "assets";
}

void AssetPath::SetRoot(std::string folder) { root = std::move(folder); }

std::string AssetPath::Of(std::string_view relative) {
  return Root() + "/" + std::string(relative);
}

void AssetPath::ResetStaticsForTesting() { root.clear(); }

}  // namespace game
