#include "app/run_input.h"

#include <filesystem>
#include <regex>
#include <utility>

#include "engine/input/replay.h"
#include "game/core/asset_path.h"
#include "game/level/level_map_loader.h"
#include "game/level/world_manifest.h"
#include "platform/cloud/cloud_settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The map file behind --level (a key of the game's catalogue or a path), or the reason there is
// none.
std::string LevelMapFile(const std::string& level, fs::path& file) {
  static const std::regex key("W([0-9]+)R([0-9]+)L([0-9]+)");
  std::smatch m;
  if (!std::regex_match(level, m, key)) {
    std::error_code ec;
    if (!fs::is_regular_file(level, ec)) return "no level key and no map file '" + level + "'";
    file = level;
    return {};
  }
  const game::WorldManifestLoadResult manifest =
      game::LoadWorldManifest(game::AssetPath::Of("levels/worlds.json"));
  if (!manifest.ok()) return manifest.ErrorText();
  file = manifest.manifest->LevelFile(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
  if (file.empty()) return level + " is not one of the game's levels";
  return {};
}

std::string OutputFolderProblem(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) return {};
  return "no folder '" + folder.string() + "' to write '" + file + "' into";
}

}  // namespace

std::string RunInputProblem(const CommandLine& cl) {
  if (!cl.replayFile.empty()) {
    const engine::ReplayReadResult replay = engine::ReadReplay(cl.replayFile);
    if (!replay.ok) return "--replay: " + replay.error;
  }
  // Settings named on the command line are meant to be used: playing offline instead would
  // hide the mistake until someone missed their cloud save. A bad cloud.json found in the data
  // folder only turns the cloud off, so a player is never locked out of the game.
  if (!cl.cloudFile.empty()) {
    const auto cloud = platform::cloud::LoadCloudSettings(cl.cloudFile);
    if (!cloud.settings && !cloud.namesNoCloud) return "--cloud: " + cloud.error;
  }
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--record", &cl.recordFile},
      {"--trace", &cl.traceFile},
      {"--screenshot", &cl.screenshotFile},
      {"--audio-out", &cl.audioOutFile}};
  for (const auto& [option, file] : outputs) {
    if (file->empty()) continue;
    if (std::string problem = OutputFolderProblem(*file); !problem.empty()) {
      return std::string(option) + ": " + problem;
    }
  }
  return {};
}

std::string LevelInputProblem(const std::string& level) {
  fs::path file;
  if (std::string problem = LevelMapFile(level, file); !problem.empty())
    return "--level: " + problem;
  const game::LevelMapLoader loader(game::AssetPath::Root());
  const game::LevelMapLoadResult map = loader.Load(file);
  return map.ok() ? std::string() : "--level: the map cannot be played:\n" + map.ErrorText();
}

}  // namespace app
