#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game {

// Where the game's asset folder (levels, art, tilesets) lies: the folder given to SetRoot (tests
// that bring their own), else the environment variable PEBBLETREKS_ASSETS, else the folder the
// build was configured with. Never a folder found from the working directory: a program started
// elsewhere would play empty scenes without a word.
class AssetPath {
 public:
  static std::string Root();
  static void SetRoot(std::string folder);
  // Empty when Root() holds the game's level list; otherwise a message for the player or
  // maintainer that names the folder and how to point the program at another.
  static std::string Problem();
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
// Art for a place `shownPixels` large on screen (see SpriteLibrary::LoadForShownSize), with
// `pixelsPerUnit` texture pixels per unit of its object; null and a warning when missing.
engine::SpritePtr LoadArtForShownSize(const std::string& relative, engine::Vector2 shownPixels,
                                      float pixelsPerUnit, engine::Vector2 pivot = {0.5f, 0.5f});
// prefix + "0.svg", prefix + "1.svg", ... at most `count` frames, stopping at the first missing
// number (a warning only when not even frame 0 exists).
std::vector<engine::SpritePtr> LoadArtFrames(const std::string& prefix, int count,
                                             float pixelsPerUnit = 100,
                                             engine::Vector2 pivot = {0.5f, 0.5f});
// Forgets a root set with AssetPath::SetRoot: the environment or the build's folder holds again.
void ResetAssetStaticsForTesting();

}  // namespace game
