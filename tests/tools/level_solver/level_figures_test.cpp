#include "tools/level_solver/level_figures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace {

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

}  // namespace
