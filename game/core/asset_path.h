#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game {

// Where the game's asset folder (levels, art, tilesets) lies. The environment variable
// PEBBLETREKS_ASSETS wins; otherwise the first "assets" folder found in the working directory
// or up to three levels above it; SetRoot overrides both (command line, tests).
class AssetPath {
 public:
  static std::string Root();
  static void SetRoot(std::string folder);
  // Root() + "/" + relative.
  static std::string Of(std::string_view relative);
  static void ResetStaticsForTesting();

 private:
  static inline std::string root;
};

// An art file given relative to the asset folder ("art/elements/saw/saw.svg") as a sprite at
// `pixelsPerUnit` authored pixels per world unit; null and a warning when the file is missing,
// so a level still plays before its art exists.
engine::SpritePtr LoadArt(const std::string& relative, float pixelsPerUnit = 100,
                          engine::Vector2 pivot = {0.5f, 0.5f});
// prefix + "0.svg", prefix + "1.svg", ... at most `count` frames, stopping at the first missing
// number (a warning only when not even frame 0 exists).
std::vector<engine::SpritePtr> LoadArtFrames(const std::string& prefix, int count,
                                             float pixelsPerUnit = 100,
                                             engine::Vector2 pivot = {0.5f, 0.5f});
// Forgets a root set with AssetPath::SetRoot.
void ResetAssetStaticsForTesting();

}  // namespace game
