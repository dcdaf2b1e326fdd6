#include "app/level_run.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>

#include "app/run_input.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/core/scratch_database.h"
#include "game/level/game_manager.h"
#include "game/level/level_loader.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/level/world_manifest.h"
#include "game/scenes/world_scene.h"

namespace app {
namespace {

constexpr int kBackgroundScene = 2;

game::GameManager* FindManager() {
  engine::SceneObject* object = engine::SceneObject::Find("GameManager");
  return object ? object->GetComponent<game::GameManager>() : nullptr;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

// Where a map file sits in the world manifest: (world, region, level), or nothing for a map that
// is not one of the game's levels.
std::optional<std::array<int, 3>> ManifestPosition(const std::filesystem::path& map) {
  namespace fs = std::filesystem;
  const game::WorldManifestLoadResult manifest =
      game::LoadWorldManifest(game::AssetPath::Of("levels/worlds.json"));
  if (!manifest.ok()) return std::nullopt;
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(map, ec);
  const auto& worlds = manifest.manifest->worlds;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    for (std::size_t r = 0; r < worlds[w].regions.size(); ++r) {
      for (std::size_t l = 0; l < worlds[w].regions[r].levels.size(); ++l) {
        const fs::path file = manifest.manifest->LevelFile(static_cast<int>(w) + 1,
                                                           static_cast<int>(r) + 1,
                                                           static_cast<int>(l) + 1);
        if (fs::weakly_canonical(file, ec) == wanted) {
          return std::array<int, 3>{static_cast<int>(w) + 1, static_cast<int>(r) + 1,
                                    static_cast<int>(l) + 1};
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool StartInLevel(const CommandLine& cl, std::string& error) {
  error = LevelInputProblem(cl.level);
  if (!error.empty()) return false;
  int world = 1;
  // A start in one of the game's levels must not play a map file an earlier start in this
  // process named (the benchmarks and tests start many runs in one process).
  game::WorldScene::mapOverride.clear();
  static const std::regex key("W([0-9]+)R([0-9]+)L([0-9]+)");
  std::smatch m;
  if (std::regex_match(cl.level, m, key)) {
    world = std::stoi(m[1]);
    game::LevelLoader::setLevel(std::stoi(m[3]), std::stoi(m[2]));
  } else {
    std::error_code ec;
    if (const auto position = ManifestPosition(cl.level)) {
      // One of the game's own levels: play it in its world, under its own key.
      world = (*position)[0];
      game::LevelLoader::setLevel((*position)[2], (*position)[1]);
    } else {
      // A level being made: it plays under its own name in world 1's scene, on a copy of the
      // save, so that trying it changes nothing of the player's own game.
      game::WorldScene::mapOverride = std::filesystem::absolute(cl.level, ec).string();
      game::LevelLoader::setLevel(1, 1);
      game::Save::SetDatabase(std::make_unique<game::ScratchDatabase>());
      engine::Debug::LogWarning("Playing the map file " + cl.level +
                                " on a copy of the save: nothing of this session is written back");
    }
  }
  const int index = world + game::LevelLoader::BuildIndexOffsetWorlds;
  if (index >= engine::SceneManager::sceneCountInBuildSettings()) {
    error = "--level: the game has no world " + std::to_string(world);
    return false;
  }
  game::PlayModeSwitch::playMode = cl.mode == "hard" ? game::PlayMode::hard : game::PlayMode::easy;
  // The level falls back to easy mode by itself; a scripted hard run must not pass for one.
  const std::string levelKey = game::LevelManager::CreateKey(
      world, game::LevelManager::currentRegionNumber, game::LevelManager::currentLevelNumber);
  const bool fromFile = !game::WorldScene::mapOverride.empty();
  if (cl.mode == "hard" && !fromFile && game::GameManager::GetClearedAs(levelKey) == 0) {
    engine::Debug::LogWarning("--mode hard: " + levelKey +
                              " has not been cleared in easy mode yet, so it plays in easy mode");
  }
  engine::SceneManager::LoadScene(kBackgroundScene);
  engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Additive);
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(index));
  return true;
}

bool GoalReached() {
  game::GameManager* manager = FindManager();
  return manager && manager->lastFinishTime >= 0;
}

std::string RunSummary(const CommandLine& cl, int coinsAtStart) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  game::GameManager* manager = FindManager();
  const std::string level = manager && manager->currentLevelKey != "empty"
                                ? manager->currentLevelKey
                                : cl.level;
  const bool goal = manager && manager->lastFinishTime >= 0;
  return "{\"level\":" + Quoted(level) + ",\"mode\":" +
         Quoted(game::PlayModeName(game::PlayModeSwitch::playMode)) +
         ",\"goal\":" + (goal ? "true" : "false") +
         ",\"timeMs\":" + std::to_string(goal ? manager->lastFinishTime : -1) +
         ",\"deaths\":" + std::to_string(manager ? manager->deaths : 0) +
         ",\"coins\":" + std::to_string(game::Save::GetInt("Coins") - coinsAtStart) +
         ",\"frames\":" + std::to_string(engine::Time::frameCount()) +
         ",\"scene\":" + std::to_string(active ? active->buildIndex : -1) + "}";
}

}  // namespace app
