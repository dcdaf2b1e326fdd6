/*
 * Reads a JSON list of worlds, regions and level paths into a manifest and finds level files in it
 * by 1-based numbers. Loading checks that the file exists and is not too large, then hands its
 * text to a reader that walks down from worlds to levels. Most problems are noted and the walk
 * goes on, so one load can report several. The result carries the manifest only when no error was
 * noted, otherwise just the errors.
 */
#include "game/level/world_manifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// 1,048,576 bytes; a file of exactly this size still passes.
constexpr std::uintmax_t MaxManifestBytes = 1u << 20;
constexpr std::size_t MaxErrors = 50;

// Collects every problem of the manifest, each prefixed with the file's name.
class ManifestReader {
 public:
  ManifestReader(std::string fileName_, fs::path folder_)
      : fileName(std::move(fileName_)), folder(std::move(folder_)) {}

  WorldManifestLoadResult Read(std::string_view text) {
    WorldManifestLoadResult result;
    manifest.folder = folder;
    // The parser throws on malformed text; the catch turns that into an ordinary error, so callers
    // need no handler for it.
    try {
      ReadRoot(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
      Error(std::string("not valid JSON (") + e.what() + ")");
    }
    if (errors.empty()) {
      // Moves the reader's own members out, so one reader serves one Read.
      result.manifest = std::move(manifest);
    } else {
      result.errors = std::move(errors);
    }
    return result;
  }

 private:
  void Error(const std::string& message) {
    if (errors.size() <= MaxErrors) errors.push_back(fileName + ": " + message);
  }

  static std::string Name(const Json& entry) {
    // A missing or non-string name gives an empty one without an error. contains has to come
    // before [], which on a const object requires the key to exist.
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
      return entry["name"].get<std::string>();
    }
    return {};
  }

  void ReadRoot(const Json& root) {
    if (!root.is_object() || !root.contains("worlds") || !root["worlds"].is_array()) {
      Error("expected {\"worlds\": [...]}: the manifest lists the worlds in play order");
      return;
    }
    if (root["worlds"].empty()) Error("lists no worlds: add at least one");
    int number = 0;
    for (const Json& world : root["worlds"]) ReadWorld(world, ++number);
  }

  void ReadWorld(const Json& json, int number) {
    ManifestWorld world;
    world.name = Name(json);
    const std::string where = "world " + std::to_string(number) + ": ";
    if (!json.is_object() || !json.contains("regions") || !json["regions"].is_array()) {
      Error(where + "expected {\"name\": ..., \"regions\": [...]}");
      return;
    }
    int region = 0;
    for (const Json& entry : json["regions"]) {
      // The prefix grows on the way down, so a message reads "world 2: region 1: ..." after the
      // file's name.
      ReadRegion(entry, where + "region " + std::to_string(++region) + ": ", world);
    }
    // front() needs a non-empty vector, so empty() is tested first. Levels that failed their check
    // were not added, so this error can follow theirs.
    if (world.regions.empty() || world.regions.front().levels.empty()) {
      Error(where + "its first region has no level: a world opens at region 1, level 1");
    }
    manifest.worlds.push_back(std::move(world));
  }

  void ReadRegion(const Json& json, const std::string& where, ManifestWorld& world) {
    ManifestRegion region;
    region.name = Name(json);
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
      Error(where + "expected {\"name\": ..., \"levels\": [...]}");
      return;
    }
    for (const Json& level : json["levels"]) {
      if (!level.is_string()) {
        Error(where + "a level should be the path of its map, as a string");
      } else if (CheckLevel(level.get<std::string>(), where)) {
        // Keeps the path as written; the normalised form serves only the checks.
        region.levels.push_back(level.get<std::string>());
      }
    }
    // A region with an empty level list is kept, so the regions after it hold their numbers.
    world.regions.push_back(std::move(region));
  }

  bool CheckLevel(const std::string& level, const std::string& where) {
    const fs::path relative(level);
    // Normalising first brings any climb out of the folder to the front: "a/../../b" becomes
    // "../b" and is refused, while "a/../b" becomes "b" and passes.
    const fs::path normal = relative.lexically_normal();
    if (level.empty() || relative.is_absolute() || relative.has_root_name() ||
        (!normal.empty() && *normal.begin() == "..")) {
      Error(where + "level \"" + level + "\" should be a path inside the manifest's folder");
      return false;
    }
    // The set spans all worlds and holds normalised paths, so "a/1.json" and "a/./1.json" count as
    // the same map.
    if (!seen.insert(normal.generic_string()).second) {
      Error(where + "level \"" + level + "\" is listed twice: each map is one level");
      return false;
    }
    std::error_code ec;
    // With the error code, a failed lookup returns false instead of throwing and is reported as
    // not found.
    if (!fs::is_regular_file(folder / normal, ec)) {
      Error(where + "level \"" + level + "\" not found: create the map or fix the path");
      return false;
    }
    return true;
  }

  std::string fileName;
  fs::path folder;
  WorldManifest manifest;
  std::vector<std::string> errors;
  std::set<std::string> seen;
};

}  // namespace

// Returns an empty path when a number is out of range. Each level of the lookup is checked before
// the next vector is indexed, so 0 and negative numbers are caught too.
fs::path WorldManifest::LevelFile(int world, int region, int level) const {
  if (world < 1 || world > static_cast<int>(worlds.size())) return {};
  const auto& regions = worlds[world - 1].regions;
  if (region < 1 || region > static_cast<int>(regions.size())) return {};
  const auto& levels = regions[region - 1].levels;
  if (level < 1 || level > static_cast<int>(levels.size())) return {};
  return folder / levels[level - 1];
}

std::string WorldManifestLoadResult::ErrorText() const {
  std::string text;
  // The newline goes before each message but the first, so the text neither starts nor ends with
  // one.
  for (const auto& error : errors) text += (text.empty() ? "" : "\n") + error;
  return text;
}

WorldManifestLoadResult LoadWorldManifest(const fs::path& file) {
  std::error_code ec;
  WorldManifestLoadResult result;
  if (!fs::is_regular_file(file, ec)) {
    result.errors.push_back(file.generic_string() + ": not found");
    return result;
  }
  // On failure file_size sets ec and returns the largest value of its type, so a size that cannot
  // be read is refused here as well.
  if (fs::file_size(file, ec) > MaxManifestBytes || ec) {
    result.errors.push_back(file.generic_string() + ": too large for a manifest");
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Level paths are resolved against the folder the manifest lies in, not the working directory.
  return ParseWorldManifest(text, file.generic_string(), file.parent_path());
}

WorldManifestLoadResult ParseWorldManifest(std::string_view text, const std::string& fileName,
                                           const fs::path& folder) {
  return ManifestReader(fileName, folder).Read(text);
}

}  // namespace game
