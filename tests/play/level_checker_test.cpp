#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/level/level_map_loader.h"
#include "game/level/world_manifest.h"
#include "game/player/player_catalogue.h"
#include "tools/level_solver/level_figures.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_play.h"
#include "tools/level_solver/level_session.h"
#include "tools/level_solver/solver_command_line.h"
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

  // What its replays are named by.
  std::string Stem() const { return inGame ? level : map.stem().string(); }
  // The first base's replay, or another base's own.
  fs::path ReplayFile(const std::string& mode, const std::string& base = {}) const {
    return map.parent_path() / "replays" / level_tools::ReplayFileName(Stem(), mode, base);
  }
};

// Names the level in failure messages instead of dumping its bytes.
void PrintTo(const CheckedLevel& level, std::ostream* out) {
  *out << level.level;
}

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

// Each level's figures by mode, printed as one table when the suite ends.
std::map<std::string, std::map<std::string, std::string>>& TimeTable() {
  static std::map<std::string, std::map<std::string, std::string>> table;
  return table;
}

// "23.70 s, 4 turns, rise 21.5 (y 0.5 to 22.0)": the figures of one run that show the level's
// shape.
std::string Figures(const level_tools::PlayOutcome& outcome) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2f s, %d turn%s, rise %.1f (y %.1f to %.1f)",
                outcome.timeMs / 1000.0, outcome.wallTurns, outcome.wallTurns == 1 ? "" : "s",
                level_tools::Rise(outcome), outcome.lowestY, outcome.highestY);
  return text;
}

class LevelChecker : public ::testing::TestWithParam<CheckedLevel> {
 protected:
  static void TearDownTestSuite() {
    std::printf("\n%-12s %-54s %-54s\n", "level", "easy", "hard");
    for (const auto& row : TimeTable()) {
      const std::map<std::string, std::string>& modes = row.second;
      const auto cell = [&](const char* mode) {
        auto it = modes.find(mode);
        return it == modes.end() ? std::string("-") : it->second;
      };
      std::printf("%-12s %-54s %-54s\n", row.first.c_str(), cell("easy").c_str(),
                  cell("hard").c_str());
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
    row = outcome.goal ? Figures(outcome) : "no goal";
    const level_tools::Difficulty difficulty =
        level_tools::ReadDifficulty(level.map, level.Stem(), mode, read.replay.taps);
    std::printf("%s %s: %s, %s\n", level.name.c_str(), mode.c_str(), row.c_str(),
                difficulty.Describe(level.level, mode).c_str());
    if (difficulty.state == level_tools::Difficulty::State::measured && difficulty.minMs >= 0)
      row += ", " + std::to_string(difficulty.minMs) + " ms";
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
  if (level_tools::HasHardVariant(*loaded.map)) CheckReplay("hard");
}

struct RunWay {
  int fps = 60;
  int idleFrames = 0;

  std::string Describe() const {
    return "at " + std::to_string(fps) + " frames a second, started " + std::to_string(idleFrames) +
           " frames later";
  }
};

// A level plays the same however it is reached: after others (which leaves its release at any of
// the six places between two physics steps that 1/60 s frames meet) and at any frame rate. Each
// replay, of every base, must reach the goal with the same time and coins from all of them.
std::vector<RunWay> WaysToPlay() {
  std::vector<RunWay> ways;
  for (int idle = 0; idle < level_tools::LevelSession::kStartPhases; ++idle)
    ways.push_back({60, idle});
  // A slow screen and a fast one, each from a start that 60 frames a second never meets.
  ways.push_back({30, 1});
  ways.push_back({144, 5});
  return ways;
}

// Levels a base cannot yet be shown to finish: the search has found no replay for them. Each is
// named in the test's output on every run, and fails the test once it is finished, so that the
// list only ever shrinks. The ice base lands faster than it fell, and the peaks' short ledges
// and spike beds were measured for the first base's speed.
const std::set<std::string> kUnprovenBases = {};

// Levels a base finishes from the first start but not yet from every start phase or frame rate:
// its replay sits at the edge of a jump, so a frame's shift of the release loses it. Named in the
// output on every run; each fails the test once it holds from every start, so the list only
// shrinks.
const std::set<std::string> kStartBoundBases = {};

// The first base's replay is the level's reference and finishes in the same time from every
// start, to the millisecond that rounding the clock's seconds can move. Another base's replay may
// land a jump a physics step earlier or later from some starts (its landing speed or dash rounds to
// the next step); it must still take the same coins and finish, within one step (and the clock's
// millisecond rounding) of its time from the first start.
constexpr long long kFirstBaseTimeToleranceMs = 1;
constexpr long long kOtherBaseTimeToleranceMs = 21;

class LevelCheckerPlaysAlike : public ::testing::TestWithParam<CheckedLevel> {
 protected:
  // Plays one replay of the level from every way a player can reach it. The first way's outcome
  // is the one the others must match, in coins and within `toleranceMs` in time; each way that
  // misses the goal, or finishes otherwise, is described in `misses`.
  static level_tools::PlayOutcome PlayEveryWay(const CheckedLevel& level, const std::string& mode,
                                               const std::string& base,
                                               const std::vector<std::pair<double, double>>& taps,
                                               long long toleranceMs,
                                               std::vector<std::string>& misses) {
    std::optional<level_tools::PlayOutcome> first;
    for (const RunWay& way : WaysToPlay()) {
      level_tools::LevelSession::Options run;
      run.level = level.level;
      run.mode = mode;
      run.base = base;
      run.taps = taps;
      run.idleFrames = way.idleFrames;
      run.fps = way.fps;
      level_tools::LevelSession session(run);
      EXPECT_EQ(session.Error(), "");
      const level_tools::PlayOutcome outcome = level_tools::Play(session, {}, {});
      if (!(outcome.goal && outcome.deaths == 0)) {
        misses.push_back(way.Describe() + " does not reach the goal (first death at " +
                         std::to_string(outcome.firstDeathSeconds) + " s)");
      } else if (first && (std::llabs(outcome.timeMs - first->timeMs) > toleranceMs ||
                           outcome.coins != first->coins)) {
        misses.push_back(way.Describe() + " finishes in " + std::to_string(outcome.timeMs) +
                         " ms with " + std::to_string(outcome.coins) + " coins, not " +
                         std::to_string(first->timeMs) + " ms with " +
                         std::to_string(first->coins));
      }
      if (!first) first = outcome;
    }
    return *first;
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
  }

  // A player who buys a base must be able to finish every level with it. The bases change the
  // move set (the ice base keeps its landing speed, the dash base dashes where the first base
  // falls, the slider hangs on walls it meets in the air), so each base plays the level: by a
  // replay of its own where its play differs, else by the first base's replay, which then
  // proves that this base needs none.
  void CheckOtherBases(const CheckedLevel& level, const std::string& mode) {
    const std::vector<std::string> bases = game::PlayerCatalogue::BaseNames();
    for (std::size_t b = 1; b < bases.size(); ++b) {
      const std::string& base = bases[b];
      const fs::path own = level.ReplayFile(mode, base);
      const bool hasOwn = fs::exists(own);
      engine::ReplayReadResult read =
          engine::ReadReplay((hasOwn ? own : level.ReplayFile(mode)).string());
      ASSERT_TRUE(read.ok) << read.error;
      std::vector<std::string> misses;
      PlayEveryWay(level, mode, base, read.replay.taps, kOtherBaseTimeToleranceMs, misses);
      const std::string which = level.name + " " + mode + " " + base;
      const std::string how = which + ", by " +
                              (hasOwn ? "its own replay " + own.string()
                                      : "the first base's replay (it has none of its own)");
      if (kUnprovenBases.contains(which)) {
        EXPECT_FALSE(misses.empty()) << which << " is finished now: take it off kUnprovenBases";
        if (!misses.empty())
          std::printf("NOT PROVEN: %s has no replay that finishes it yet\n", which.c_str());
        continue;
      }
      if (kStartBoundBases.contains(which)) {
        EXPECT_FALSE(misses.empty())
            << which << " holds from every start now: take it off kStartBoundBases";
        if (!misses.empty())
          std::printf("NOT PROVEN: %s from every start:%s\n", how.c_str(), Joined(misses).c_str());
        continue;
      }
      EXPECT_TRUE(misses.empty()) << how << ":" << Joined(misses)
                                  << "\nmake it one with pebbletreks_solver --level " << level.level
                                  << " --mode " << mode << " --base " << base << " --retime "
                                  << level.ReplayFile(mode).string();
    }
  }

  engine::LogCapture log;
};

std::vector<CheckedLevel> GameLevels() {
  std::vector<CheckedLevel> levels;
  for (const CheckedLevel& level : LevelsToCheck()) {
    if (level.inGame) levels.push_back(level);
  }
  return levels;
}

TEST_P(LevelCheckerPlaysAlike, ReplaysFinishAlikeFromEveryStartAndFrameRate) {
  const CheckedLevel& level = GetParam();
  const game::LevelMapLoader loader(level_tools::AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(level.map);
  ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
  std::vector<std::string> modes{"easy"};
  if (level_tools::HasHardVariant(*loaded.map)) modes.push_back("hard");
  for (const std::string& mode : modes) {
    engine::ReplayReadResult read = engine::ReadReplay(level.ReplayFile(mode).string());
    ASSERT_TRUE(read.ok) << read.error;
    std::vector<std::string> misses;
    PlayEveryWay(level, mode, {}, read.replay.taps, kFirstBaseTimeToleranceMs, misses);
    EXPECT_TRUE(misses.empty()) << level.name << " " << mode << ":" << Joined(misses)
                                << "\nsolve it again with pebbletreks_solver --level "
                                << level.level << (mode == "hard" ? " --mode hard" : "");
    CheckOtherBases(level, mode);
  }
}

// The sweep above proves nothing unless the idle frames really move the frames against the
// physics steps: the frame that sees the release then falls at another place after it.
TEST(LevelCheckerPhaseSweep, IdleFramesMoveTheFramesAgainstTheSteps) {
  engine::LogCapture log;
  std::set<long long> seen;  // microseconds from the release to the frame that saw it
  for (int idle = 0; idle < level_tools::LevelSession::kStartPhases; ++idle) {
    level_tools::LevelSession::Options run;
    run.level = "W1R1L4";
    run.idleFrames = idle;
    level_tools::LevelSession session(run);
    ASSERT_EQ(session.Error(), "");
    for (int frame = 0; frame < 60 * 20 && !session.Released(); ++frame) session.Frames(1);
    ASSERT_TRUE(session.Released());
    seen.insert(std::llround(session.RunSeconds() * 1e6));
  }
  EXPECT_GT(seen.size(), 1u) << "every start phase met the release alike: the idle frames do "
                                "not shift the frames against the steps";
}

// The worlds whose replays have the shape every world is to have: at least half their levels
// turn at walls three times or more, and three of them climb (level_tools::CurveCount). A world
// outside the set has its figures printed as NOT YET on every run, and fails the test once it
// has that shape, so that the set only ever grows.
const std::set<int> kWorldsHeldToTheCurve = {1, 2, 3};

std::vector<int> Worlds() {
  std::set<int> worlds;
  for (const CheckedLevel& level : GameLevels()) {
    int world = 0;
    if (std::sscanf(level.level.c_str(), "W%d", &world) == 1) worlds.insert(world);
  }
  return {worlds.begin(), worlds.end()};
}

class LevelCheckerCurve : public ::testing::TestWithParam<int> {
 protected:
  engine::LogCapture log;
};

TEST_P(LevelCheckerCurve, AWorldsLevelsTurnAtWallsAndClimb) {
  const int world = GetParam();
  const std::string prefix = "W" + std::to_string(world) + "R";
  std::map<std::string, level_tools::CurveCount> byMode;
  for (const CheckedLevel& level : GameLevels()) {
    if (!level.level.starts_with(prefix)) continue;
    std::string error;
    const std::vector<std::string> modes = level_tools::LevelModes(level.map, error);
    ASSERT_EQ(error, "");
    for (const std::string& mode : modes) {
      engine::ReplayReadResult read = engine::ReadReplay(level.ReplayFile(mode).string());
      ASSERT_TRUE(read.ok) << read.error;
      level_tools::LevelSession session({level.level, mode, read.replay.taps, false, {}});
      const level_tools::PlayOutcome outcome = level_tools::Play(session, {}, {});
      ASSERT_TRUE(outcome.goal && outcome.deaths == 0)
          << level.name << " " << mode << " does not finish by its replay (see LevelChecker)";
      byMode[mode].Count(outcome);
    }
  }
  ASSERT_FALSE(byMode.empty()) << "world " << world << " has no levels";
  const bool held = kWorldsHeldToTheCurve.contains(world);
  bool met = true;
  for (const auto& [mode, count] : byMode) {
    met = met && count.Met();
    if (held) {
      EXPECT_TRUE(count.Met()) << "world " << world << " " << mode << ": " << count.Describe()
                               << ": at least half must turn " << level_tools::kCurveTurns
                               << " times or more and " << level_tools::kCurveClimbs
                               << " must rise " << level_tools::kCurveRise << " or more";
    } else {
      std::printf("NOT YET: world %d %s: %s\n", world, mode.c_str(), count.Describe().c_str());
    }
  }
  if (!held) {
    EXPECT_FALSE(met) << "world " << world
                      << " has the shape of the curve now: add it to kWorldsHeldToTheCurve";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChecker, ::testing::ValuesIn(LevelsToCheck()),
                         [](const auto& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Levels, LevelCheckerPlaysAlike, ::testing::ValuesIn(GameLevels()),
                         [](const auto& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Worlds, LevelCheckerCurve, ::testing::ValuesIn(Worlds()),
                         [](const auto& param) { return "W" + std::to_string(param.param); });

}  // namespace
