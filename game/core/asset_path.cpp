#include "game/core/asset_path.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/debug.h"
#include "engine/render/sprite_library.h"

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

void ResetAssetStaticsForTesting() { AssetPath::ResetStaticsForTesting(); }

engine::SpritePtr LoadArt(const std::string& relative, float pixelsPerUnit, engine::Vector2 pivot) {
  const std::string path = AssetPath::Of(relative);
  if (!std::filesystem::exists(path)) {
    engine::Debug::LogWarning("Art missing: " + path);
    return nullptr;
  }
  return engine::SpriteLibrary::Current().Load(path, pixelsPerUnit, pivot);
}

std::vector<engine::SpritePtr> LoadArtFrames(const std::string& prefix, int count,
                                             float pixelsPerUnit, engine::Vector2 pivot) {
  std::vector<engine::SpritePtr> frames;
  for (int n = 0; n < count; ++n) {
    const std::string relative = prefix + std::to_string(n) + ".svg";
    if (!std::filesystem::exists(AssetPath::Of(relative))) {
      if (n == 0) engine::Debug::LogWarning("Art frames missing: " + AssetPath::Of(relative));
      break;
    }
    if (auto sprite = LoadArt(relative, pixelsPerUnit, pivot)) frames.push_back(sprite);
  }
  return frames;
}

}  // namespace game
