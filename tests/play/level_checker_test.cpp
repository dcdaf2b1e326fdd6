#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/level/level_map_loader.h"
#include "game/level/world_manifest.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_play.h"
#include "tools/level_solver/level_session.h"
#include "tools/level_solver/tap_search.h"

namespace {

namespace fs = std::filesystem;

// The length a level of the game should have, in game seconds of its replay.
constexpr double kShortestLevelSeconds = 20;
constexpr double kLongestLevelSeconds = 90;

// One map the checker looks at: a level of the game's manifest (played by its key) or one of
// the test levels (played by their map file, and exempt from the length rule).
struct CheckedLevel {
  std::string name;  // the test's name: the key, or test_<file name>
  std::string level;
  fs::path map;
  bool inGame = true;

  fs::path ReplayFile(const std::string& mode) const {
    const std::string stem = inGame ? level : map.stem().string();
    return map.parent_path() / "replays" / (stem + "." + mode + ".json");
  }
};

// Names the level in failure messages instead of dumping its bytes.
void PrintTo(const CheckedLevel& level, std::ostream* out) { *out << level.level; }

std::vector<CheckedLevel> LevelsToCheck() {
  std::vector<CheckedLevel> levels;
  std::string error;
  for (const auto& listed : level_tools::ManifestLevels(error)) {
    levels.push_back({listed.key, listed.key, listed.file, true});
  }
  const fs::path testManifest = level_tools::AssetsFolder() / "levels/test/worlds.json";
  game::WorldManifestLoadResult tests = game::LoadWorldManifest(testManifest);
  if (tests.ok()) {
    for (const auto& world : tests.manifest->worlds) {
      for (const auto& region : world.regions) {
        for (const auto& file : region.levels) {
          const fs::path map = tests.manifest->folder / file;
          levels.push_back({"test_" + map.stem().string(), map.string(), map, false});
        }
      }
    }
  }
  return levels;
}

bool HasHardVariant(const game::LevelMap& map) {
  for (const auto& layer : map.tileLayers) {
    if (layer.mode != game::LayerMode::OnlyHard) continue;
    for (const auto& cell : layer.cells) {
      if (cell.gid != 0) return true;
    }
  }
  for (const auto& layer : map.objectLayers) {
    if (layer.mode == game::LayerMode::OnlyHard && !layer.objects.empty()) return true;
  }
  return false;
}

// Each level's finishing times, printed as one table when the suite ends.
std::map<std::string, std::map<std::string, std::string>>& TimeTable() {
  static std::map<std::string, std::map<std::string, std::string>> table;
  return table;
}

class LevelChecker : public ::testing::TestWithParam<CheckedLevel> {
 protected:
  static void TearDownTestSuite() {
    std::printf("\n%-12s %10s %10s\n", "level", "easy", "hard");
    for (const auto& [name, modes] : TimeTable()) {
      const auto cell = [&](const char* mode) {
        auto it = modes.find(mode);
        return it == modes.end() ? std::string("-") : it->second;
      };
      std::printf("%-12s %10s %10s\n", name.c_str(), cell("easy").c_str(), cell("hard").c_str());
    }
    TimeTable().clear();
  }

  void CheckReplay(const std::string& mode) {
    const CheckedLevel& level = GetParam();
    const fs::path file = level.ReplayFile(mode);
    std::string& row = TimeTable()[level.name][mode];
    row = "no replay";
    ASSERT_TRUE(fs::exists(file)) << "no " << mode << " replay " << file.string()
                                  << ": make it with pebbletreks_solver --level " << level.level
                                  << (mode == "hard" ? " --mode hard" : "");
    engine::ReplayReadResult read = engine::ReadReplay(file.string());
    ASSERT_TRUE(read.ok) << read.error;
    level_tools::LevelSession session({level.level, mode, read.replay.taps, false, {}});
    const level_tools::PlayOutcome outcome = level_tools::Play(session, {}, {});
    row = outcome.goal ? std::to_string(outcome.timeMs / 1000.0).substr(0, 6) + " s" : "no goal";
    ASSERT_TRUE(outcome.goal) << file.string() << " does not reach the goal in " << mode
                              << " mode (" << outcome.deaths << " deaths"
                              << "): the map changed "
                              << "since the replay was made? Solve it again";
    if (!level.inGame) return;
    const double seconds = outcome.timeMs / 1000.0;
    EXPECT_GE(seconds, kShortestLevelSeconds)
        << level.name << " " << mode << " is over in " << seconds << " s: make it longer";
    EXPECT_LE(seconds, kLongestLevelSeconds)
        << level.name << " " << mode << " takes " << seconds << " s: make it shorter";
  }

  engine::LogCapture log;  // keeps the game's routine log lines out of the report
};

TEST_P(LevelChecker, LoadsAndIsFinishedByItsReplays) {
  const CheckedLevel& level = GetParam();
  const game::LevelMapLoader loader(level_tools::AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(level.map);
  ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
  for (const char* boundary : {"CameraBoundaryLeft", "CameraBoundaryRight"}) {
    EXPECT_NE(loaded.map->FindObject(boundary), nullptr)
        << loader.DisplayName(level.map) << " has no " << boundary
        << " object: add one to the objects layer";
  }
  CheckReplay("easy");
  if (HasHardVariant(*loaded.map)) CheckReplay("hard");
}

// World 1 is played level after level (WorldSequence), so each level there starts at whatever
// place between two physics steps the levels before it left: its replays must finish from all of
// them.
class LevelCheckerPhases : public ::testing::TestWithParam<CheckedLevel> {
 protected:
  engine::LogCapture log;
};

std::vector<CheckedLevel> WorldOneLevels() {
  std::vector<CheckedLevel> levels;
  for (const CheckedLevel& level : LevelsToCheck()) {
    if (level.inGame && level.level.rfind("W1R", 0) == 0) levels.push_back(level);
  }
  return levels;
}

TEST_P(LevelCheckerPhases, WorldOneReplaysFinishFromEveryStartPhase) {
  const CheckedLevel& level = GetParam();
  const game::LevelMapLoader loader(level_tools::AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(level.map);
  ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
  std::vector<std::string> modes{"easy"};
  if (HasHardVariant(*loaded.map)) modes.push_back("hard");
  for (const std::string& mode : modes) {
    engine::ReplayReadResult read = engine::ReadReplay(level.ReplayFile(mode).string());
    ASSERT_TRUE(read.ok) << read.error;
    for (const auto& [idleFrames, outcome] :
         level_tools::PlayEveryPhase(level.level, mode, read.replay.taps)) {
      EXPECT_TRUE(outcome.goal && outcome.deaths == 0)
          << level.name << " " << mode << " does not reach the goal when its run starts "
          << idleFrames << " frames later (first death at " << outcome.firstDeathSeconds
          << " s): solve it again with pebbletreks_solver --level " << level.level
          << (mode == "hard" ? " --mode hard" : "");
    }
  }
}

// The sweep above proves nothing unless the idle frames really move the physics steps under the
// taps: the same replay then finishes a step earlier or later from some of them.
TEST(LevelCheckerPhaseSweep, IdleFramesMoveTheStepsUnderTheTaps) {
  engine::LogCapture log;
  std::string error;
  const std::filesystem::path map = level_tools::LevelMapFile("W1R1L4", error);
  ASSERT_FALSE(map.empty()) << error;
  engine::ReplayReadResult read =
      engine::ReadReplay((map.parent_path() / "replays/W1R1L4.easy.json").string());
  ASSERT_TRUE(read.ok) << read.error;
  const auto phases = level_tools::PlayEveryPhase("W1R1L4", "easy", read.replay.taps);
  ASSERT_EQ(phases.size(), std::size_t(level_tools::LevelSession::kStartPhases));
  std::set<int> finishTimes;
  for (const auto& phase : phases) finishTimes.insert(phase.outcome.timeMs);
  EXPECT_GT(finishTimes.size(), 1u) << "every start phase played alike: the idle frames do not "
                                       "shift the release against the physics steps";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChecker, ::testing::ValuesIn(LevelsToCheck()),
                         [](const auto& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Levels, LevelCheckerPhases, ::testing::ValuesIn(WorldOneLevels()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
