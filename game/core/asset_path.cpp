/*
 * Turns paths relative to the asset folder into full ones and loads sprites from them. Paths are
 * built by AssetPath::Of, which asks Root() anew, so a changed root or environment variable takes
 * effect on the next call. FindArt then checks the file against a process-wide memory of what
 * exists, and a path that passes goes to the sprite library current at that moment. Lists of
 * frames are also kept in that library, so a repeated request ends before the files are checked.
 */
#include "game/core/asset_path.h"

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/render/sprite_library.h"

namespace game {

std::string AssetPath::Root() {
  if (!root.empty()) return root;
  // A variable that is set but empty counts as unset, so the build's folder still applies.
  if (const char* env = std::getenv("PEBBLETREKS_ASSETS"); env && *env) return env;
  return PT_ASSET_DIR;
}

void AssetPath::SetRoot(std::string folder) { root = std::move(folder); }

std::string AssetPath::Problem() {
  const std::string folder = Root();
  std::error_code ignored;
  // With the error code overload an unreadable folder does not throw; it reads as no file and
  // leads to the message below.
  if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "levels/worlds.json",
                                       ignored)) {
    return {};
  }
  const char* env = std::getenv("PEBBLETREKS_ASSETS");
  // Must test the sources in the same order as Root(), or the message would blame the wrong one.
  const std::string from = !root.empty() ? "the folder set by the program"
                           : env && *env ? "PEBBLETREKS_ASSETS"
                                         : "the folder this build was made with";
  return "no game assets in '" + folder + "' (" + from +
         "): it has no levels/worlds.json; set PEBBLETREKS_ASSETS to the game's assets folder";
}

std::string AssetPath::Of(std::string_view relative) {
  return Root() + "/" + std::string(relative);
}

void AssetPath::ResetStaticsForTesting() { root.clear(); }

void ResetAssetStaticsForTesting() { AssetPath::ResetStaticsForTesting(); }

namespace {

// Art is asked for again on every level rebuild: look at the disk once per file.
bool ArtExists(const std::string& path) {
  // Lives as long as the process; ResetStaticsForTesting leaves it alone. A file added after its
  // first lookup stays missing, but the key is the full path, so another root gets answers of its
  // own.
  static std::unordered_map<std::string, bool> present;
  auto [it, isNew] = present.try_emplace(path, false);
  std::error_code ignored;
  if (isNew) it->second = std::filesystem::exists(path, ignored);
  return it->second;
}

// The art's full path; empty, with a warning, when it is missing.
std::string FindArt(const std::string& relative) {
  std::string path = AssetPath::Of(relative);
  if (ArtExists(path)) return path;
  engine::Debug::LogWarning("Art missing: " + path);
  return {};
}

}  // namespace

engine::SpritePtr LoadArt(const std::string& relative, float pixelsPerUnit, engine::Vector2 pivot) {
  const std::string path = FindArt(relative);
  return path.empty() ? nullptr : engine::SpriteLibrary::Current().Load(path, pixelsPerUnit, pivot);
}

engine::SpritePtr LoadArtForShownSize(const std::string& relative, engine::Vector2 shownPixels,
                                      float pixelsPerUnit, engine::Vector2 pivot) {
  const std::string path = FindArt(relative);
  if (path.empty()) return nullptr;
  return engine::SpriteLibrary::Current().LoadForShownSize(path, shownPixels, pixelsPerUnit, pivot);
}

namespace {

std::vector<engine::SpritePtr> LoadArtFramesUncached(const std::string& prefix, int count,
                                                     float pixelsPerUnit, engine::Vector2 pivot) {
  std::vector<engine::SpritePtr> frames;
  for (int n = 0; n < count; ++n) {
    const std::string relative = prefix + std::to_string(n) + ".svg";
    // Numbers must have no gaps: with files 0, 1 and 3 and a count of 4, the list ends after two
    // frames.
    if (!ArtExists(AssetPath::Of(relative))) {
      if (n == 0) engine::Debug::LogWarning("Art frames missing: " + AssetPath::Of(relative));
      break;
    }
    // A file that exists but yields no sprite is left out without ending the list, so later frames
    // move up one place.
    if (auto sprite = LoadArt(relative, pixelsPerUnit, pivot)) frames.push_back(sprite);
  }
  return frames;
}

}  // namespace

std::vector<engine::SpritePtr> LoadArtFrames(const std::string& prefix, int count,
                                             float pixelsPerUnit, engine::Vector2 pivot) {
  // Every coin of a level asks for the same frames on every rebuild. Only complete answers are
  // kept: a list that came back empty is asked for again, warning again.
  engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
  // The key is the full prefix plus the raw bytes of the four values, so floats match bit for bit,
  // with no rounding through text. An argument that shapes the sprites must be part of it, or
  // different requests would share one list.
  std::string key = AssetPath::Of(prefix);
  key += '|';
  key.append(reinterpret_cast<const char*>(&count), sizeof count);
  key.append(reinterpret_cast<const char*>(&pixelsPerUnit), sizeof pixelsPerUnit);
  key.append(reinterpret_cast<const char*>(&pivot.x), sizeof pivot.x);
  key.append(reinterpret_cast<const char*>(&pivot.y), sizeof pivot.y);
  if (const auto* kept = library.FindSpriteList(key)) return *kept;
  std::vector<engine::SpritePtr> frames = LoadArtFramesUncached(prefix, count, pixelsPerUnit, pivot);
  if (!frames.empty()) library.KeepSpriteList(std::move(key), frames);
  return frames;
}

}  // namespace game
