#include "tools/level_solver/level_figures.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"
#include "tools/level_solver/tap_windows.h"

namespace {

namespace fs = std::filesystem;
using level_tools::CurveCount;
using level_tools::PlayOutcome;

PlayOutcome OneRun(int turns, double lowest, double highest) {
  PlayOutcome outcome;
  outcome.wallTurns = turns;
  outcome.lowestY = lowest;
  outcome.highestY = highest;
  return outcome;
}

TEST(LevelFigures, TheCurveAsksForHalfTheLevelsTurningAndThreeClimbing) {
  const PlayOutcome flat = OneRun(0, 2, 8);
  const PlayOutcome turning = OneRun(3, 2, 8);
  const PlayOutcome climb = OneRun(4, 1.5, 21.5);        // rises exactly 20
  const PlayOutcome fallingClimb = OneRun(1, -19, 1.5);  // a descent counts as much as a climb
  struct Case {
    const char* what;
    std::vector<PlayOutcome> runs;
    bool met;
  };
  const std::vector<Case> cases = {
      {"no levels", {}, false},
      {"half turn, three climb", {climb, climb, turning, fallingClimb, flat, flat}, true},
      {"half turn, only two climb", {climb, climb, turning, flat, flat, flat}, false},
      {"three climb but under half turn",
       {climb, climb, fallingClimb, flat, flat, flat, flat},
       false},
      {"two levels, both climbing", {climb, climb}, true},
      {"two levels, one climbing", {climb, turning}, false},
  };
  for (const Case& c : cases) {
    CurveCount count;
    for (const PlayOutcome& run : c.runs) count.Count(run);
    EXPECT_EQ(count.Met(), c.met) << c.what << ": " << count.Describe();
  }
  EXPECT_EQ(level_tools::Rise(PlayOutcome{}), 0) << "a run never seen rises nothing";
}

// A turn is counted when the run controller turns, once per turn, across the whole run: on a
// climb from wall to wall every flip of the character's facing is one, and nothing else is.
TEST(LevelFigures, WallTurnsAreTheTurnsTheRunControllerMakes) {
  engine::LogCapture log;
  const std::string replay =
      (level_tools::AssetsFolder() / "levels/w1/replays/W1R2L5.easy.json").string();
  engine::ReplayReadResult read = engine::ReadReplay(replay);
  ASSERT_TRUE(read.ok) << read.error;
  int flips = 0;
  level_tools::PlayLimits limits;
  int facing = 1;
  limits.afterEachFrame = [&](level_tools::LevelSession& session) {
    game::Player* player = session.Player();
    if (!player || !player->speedManager) return;
    if (player->speedManager->direction != facing) ++flips;
    facing = player->speedManager->direction;
  };
  level_tools::LevelSession session({"W1R2L5", "easy", read.replay.taps, false, {}});
  const PlayOutcome outcome = level_tools::Play(session, limits, {});
  ASSERT_TRUE(outcome.goal);
  EXPECT_GE(outcome.wallTurns, 3) << "W1R2L5 ends in a climb from wall to wall";
  EXPECT_EQ(outcome.wallTurns, flips);
  EXPECT_GT(level_tools::Rise(outcome), 10);
}

// The search for how far a tap may move meets the true edge of a window without gaps, in a few
// plays, and says when it stopped only because it may look no further.
TEST(ShiftSearch, FindsTheEdgeOfTheWindowInAFewPlays) {
  struct Case {
    int limit;
    int works;  // the furthest move that still finishes
    int mostPlays;
  };
  const Case cases[] = {{0, 5, 0},   {12, 0, 1},  {12, 1, 2}, {12, 5, 6},
                        {12, 12, 5}, {12, 30, 5}, {3, 2, 3},  {12, 11, 7}};
  for (const Case& c : cases) {
    level_tools::ShiftSearch search(c.limit);
    int plays = 0;
    while (const std::optional<int> move = search.Next()) {
      ASSERT_GE(*move, 1);
      ASSERT_LE(*move, c.limit);
      search.Report(*move <= c.works);
      ASSERT_LE(++plays, 20) << "never ends";
    }
    const int expected = std::min(c.works, c.limit);
    EXPECT_EQ(search.Found(), expected) << "limit " << c.limit << ", works to " << c.works;
    EXPECT_EQ(search.StoppedAtLimit(), c.works >= c.limit) << "limit " << c.limit;
    EXPECT_LE(plays, c.mostPlays) << "limit " << c.limit << ", works to " << c.works;
  }
}

// On a short test level the measured window is the truth: its tap still finishes the run moved
// to either edge, and fails one step beyond an edge the search did not stop at for its limit.
TEST(TapWindows, TheMeasuredWindowFinishesAtItsEdgesAndFailsBeyondThem) {
  engine::LogCapture log;
  const fs::path map = level_tools::AssetsFolder() / "levels/test/t2.tmj";
  std::string error;
  const std::vector<level_tools::TapWindowJob> jobs =
      level_tools::TapWindowJobs(map.string(), "easy", error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(jobs.size(), 1u);
  const auto results = level_tools::MeasureTapWindows(jobs, 2, {});
  ASSERT_EQ(results[0].error, "");
  const level_tools::TapWindows& windows = results[0].windows;
  engine::ReplayReadResult read = engine::ReadReplay(level_tools::JobReplayFile(jobs[0]).string());
  ASSERT_TRUE(read.ok) << read.error;
  ASSERT_EQ(windows.taps.size(), read.replay.taps.size());
  ASSERT_FALSE(windows.taps.empty());
  EXPECT_EQ(windows.fingerprint, level_tools::ReplayFingerprint(map, read.replay.taps));

  const auto finishesMovedBy = [&](std::size_t tap, int steps) {
    auto taps = read.replay.taps;
    taps[tap].first += steps * level_tools::kStepSeconds;
    taps[tap].second += steps * level_tools::kStepSeconds;
    level_tools::LevelSession session({map.string(), "easy", taps, false, {}});
    const PlayOutcome outcome = level_tools::Play(session, {}, {});
    return outcome.goal && outcome.deaths == 0;
  };
  for (std::size_t t = 0; t < windows.taps.size(); ++t) {
    const level_tools::TapWindow& window = windows.taps[t];
    EXPECT_TRUE(finishesMovedBy(t, -window.earlier)) << "tap " << t;
    EXPECT_TRUE(finishesMovedBy(t, window.later)) << "tap " << t;
    if (!window.earlierAtLimit) {
      EXPECT_FALSE(finishesMovedBy(t, -window.earlier - 1)) << "tap " << t;
    }
    if (!window.laterAtLimit) {
      EXPECT_FALSE(finishesMovedBy(t, window.later + 1)) << "tap " << t;
    }
  }
  EXPECT_EQ(windows.MinMs(), windows.taps[0].Ms());

  // Kept beside the replay and read back whole; figures of other taps are stale.
  std::string pattern = (fs::temp_directory_path() / "pt-windows-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "t2.easy.json";
  ASSERT_EQ(level_tools::WriteTapWindows(file, windows), "");
  const std::optional<level_tools::TapWindows> back = level_tools::ReadTapWindows(file, error);
  fs::remove_all(pattern);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->fingerprint, windows.fingerprint);
  EXPECT_EQ(back->MinMs(), windows.MinMs());
  EXPECT_EQ(back->MedianMs(), windows.MedianMs());
  auto moved = read.replay.taps;
  moved[0].first += level_tools::kStepSeconds;
  EXPECT_NE(level_tools::ReplayFingerprint(map, moved), windows.fingerprint);
}

}  // namespace
