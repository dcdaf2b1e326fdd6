#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/input/replay.h"

#include <optional>
#include <string>
#include <vector>

#include "tools/level_solver/forked_plays.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_play.h"
#include "tools/level_solver/level_session.h"
#include "tools/level_solver/retime.h"
#include "tools/level_solver/solver_command_line.h"
#include "tools/level_solver/tap_search.h"

namespace {

using level_tools::PlayOutcome;

PlayOutcome Numbered(int index) {
  PlayOutcome outcome;
  outcome.timeMs = index * 7;
  outcome.furthest = {float(index), -float(index)};
  return outcome;
}

TEST(PlayForked, EveryWorkerCountGivesTheOutcomesInOrder) {
  for (int workers : {1, 3, 8, 40}) {
    const auto outcomes = level_tools::PlayForked(
        17, workers, [](int index) { return std::optional<PlayOutcome>(Numbered(index)); });
    ASSERT_EQ(outcomes.size(), 17u) << workers << " workers";
    for (int i = 0; i < 17; ++i) {
      ASSERT_TRUE(outcomes[std::size_t(i)]) << i << " with " << workers << " workers";
      EXPECT_EQ(outcomes[std::size_t(i)]->timeMs, i * 7);
      EXPECT_EQ(outcomes[std::size_t(i)]->furthest.y, -float(i));
    }
  }
}

TEST(PlayForked, PlaysAfterTimeRanOutAreMissingFromThatPlayOn) {
  // Time runs out at play 5: nothing from 5 on counts, whichever worker had it.
  const auto outcomes = level_tools::PlayForked(12, 4, [](int index) {
    return index < 5 ? std::optional<PlayOutcome>(Numbered(index)) : std::nullopt;
  });
  for (int i = 0; i < 12; ++i) EXPECT_EQ(outcomes[std::size_t(i)].has_value(), i < 5) << i;
}

TEST(SolverCommandLine, JobsTakesAWholeNumberOfProcesses) {
  const auto parsed = level_tools::ParseSolverCommandLine({"--level", "W1R1L1", "--jobs", "4"});
  ASSERT_TRUE(parsed.commandLine) << parsed.error;
  EXPECT_EQ(parsed.commandLine->jobs, 4);
  EXPECT_EQ(level_tools::ParseSolverCommandLine({"--level", "W1R1L1"}).commandLine->jobs, 0);
  for (const char* bad : {"0", "-2", "two", "3.5", ""}) {
    const auto refused = level_tools::ParseSolverCommandLine({"--level", "W1R1L1", "--jobs", bad});
    EXPECT_FALSE(refused.commandLine) << bad;
    EXPECT_NE(refused.error.find("--jobs"), std::string::npos) << refused.error;
  }
}

// A base is named as the catalogue names it; its replays sit beside the first base's.
TEST(SolverCommandLine, BaseNamesACatalogueBaseAndGivesItsOwnReplayFile) {
  const auto parsed = level_tools::ParseSolverCommandLine({"--level", "W1R1L1", "--base", "icer"});
  ASSERT_TRUE(parsed.commandLine) << parsed.error;
  std::string error;
  const std::string file = level_tools::DefaultReplayPath("W1R1L1", "hard", error, "icer");
  EXPECT_TRUE(file.ends_with("w1/replays/W1R1L1.hard.icer.json")) << file << error;
  EXPECT_TRUE(level_tools::DefaultReplayPath("W1R1L1", "easy", error, "runner")
                  .ends_with("w1/replays/W1R1L1.easy.json"));
  const auto refused = level_tools::ParseSolverCommandLine({"--level", "W1R1L1", "--base", "ice"});
  EXPECT_FALSE(refused.commandLine);
  EXPECT_EQ(refused.error, "--base is one of runner, dasher, icer, slider, not 'ice'");
  EXPECT_FALSE(
      level_tools::ParseSolverCommandLine({"--level", "W1R1L1", "--retime", "W1R1L1.easy.json"})
          .commandLine)
      << "--retime without a base to move the taps to";
  level_tools::LevelSession unknown({"W1R1L1", "easy", {}, false, {}, 0, 60, "ice"});
  EXPECT_NE(unknown.Error().find("no character base 'ice'"), std::string::npos) << unknown.Error();
}

// The ice base lands faster than it fell, so the first base's taps come too late for it; moved
// to the first base's take-off places (and past the tutorial panel that freezes the run where
// this base meets it) they finish the level again.
TEST(RetimeForBase, TheFirstBasesTakeOffsFinishALevelWithTheIceBase) {
  engine::LogCapture quiet;
  const engine::ReplayReadResult read = engine::ReadReplay(
      (level_tools::AssetsFolder() / "levels/w1/replays/W1R1L1.easy.json").string());
  ASSERT_TRUE(read.ok) << read.error;
  level_tools::LevelSession::Options run;
  run.level = "W1R1L1";
  run.base = "icer";
  run.taps = read.replay.taps;
  {
    level_tools::LevelSession session(run);
    EXPECT_FALSE(level_tools::Play(session, {}, {}).goal) << "the first base's taps need no moving";
  }
  const level_tools::RetimeResult moved =
      level_tools::RetimeForBase("W1R1L1", "easy", read.replay.taps, "icer");
  ASSERT_EQ(moved.error, "");
  ASSERT_EQ(moved.taps.size(), read.replay.taps.size());
  run.taps = moved.taps;
  level_tools::LevelSession session(run);
  const PlayOutcome outcome = level_tools::Play(session, {}, {});
  EXPECT_TRUE(outcome.goal && outcome.deaths == 0);
}

TEST(DescribeAttempt, SaysHowFarItGotAndHowItEnded) {
  PlayOutcome died;
  died.bestDistance = 30;
  died.bestDistanceSeconds = 12.5;
  died.furthest = {41.25f, 6};
  died.firstDeathSeconds = 12.75;
  died.deathPosition = {42, 3};
  PlayOutcome frozen = died;
  frozen.firstDeathSeconds = -1;
  frozen.frozenSeconds = 13;
  PlayOutcome stalled = frozen;
  stalled.frozenSeconds = -1;
  stalled.endSeconds = 16.5;
  PlayOutcome finished;
  finished.goal = true;
  finished.timeMs = 21340;
  const struct {
    PlayOutcome outcome;
    std::string text;
  } cases[] = {
      {died,
       "reached x 41.2 y 6.0, 75% of the way to the goal, at 12.50 s, then died at x 42.0 y 3.0 "
       "at 12.75 s"},
      {frozen,
       "reached x 41.2 y 6.0, 75% of the way to the goal, at 12.50 s, then a tutorial panel "
       "waited for a tap at 13.00 s"},
      {stalled,
       "reached x 41.2 y 6.0, 75% of the way to the goal, at 12.50 s, then came no closer until "
       "16.50 s"},
      {finished, "reached the goal in 21.34 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(level_tools::DescribeAttempt(c.outcome, 120), c.text);
}

// A tutorial panel stops the game until a tap: a run without one ends there, at once, instead
// of playing frozen frames until its time limit, and a tap at that moment lets it go on.
TEST(LevelPlay, ARunLeftWaitingAtATutorialPanelStopsWhereItFroze) {
  level_tools::PlayLimits limits;
  limits.maxSeconds = 60;
  double frozenAt = -1;
  {
    level_tools::LevelSession session({"W1R1L1", "easy", {}, false, {}});
    const PlayOutcome outcome = level_tools::Play(session, limits, {});
    ASSERT_TRUE(outcome.started);
    ASSERT_GE(outcome.frozenSeconds, 0) << "W1R1L1 starts with a tutorial panel";
    EXPECT_FALSE(outcome.goal);
    EXPECT_EQ(outcome.endSeconds, outcome.frozenSeconds);
    frozenAt = outcome.frozenSeconds;
  }
  const double frame = 1.0 / 60;
  level_tools::LevelSession session(
      {"W1R1L1", "easy", {{frozenAt + frame, frozenAt + 0.2}}, false, {}});
  const PlayOutcome outcome = level_tools::Play(session, limits, {});
  EXPECT_TRUE(outcome.frozenSeconds < 0 || outcome.frozenSeconds > frozenAt + 0.5)
      << "froze at " << frozenAt << " and again at " << outcome.frozenSeconds;
}

// The search finds taps that finish a short test level from every start phase, and the same
// taps with one worker as with several.
TEST(TapSearch, FindsTheSameReplayWithAnyNumberOfWorkersAndItPassesEveryPhase) {
  const std::string map = (level_tools::AssetsFolder() / "levels/test/t2.tmj").string();
  std::vector<level_tools::Taps> found;
  for (int workers : {1, 3}) {
    level_tools::TapSearchOptions options;
    options.level = map;
    // A wall-clock budget: a few seconds do here, but under the sanitizers on a busy machine the
    // same search takes many times longer, and only CTest's own timeout should end it.
    options.budgetSeconds = 280;
    options.workers = workers;
    const level_tools::TapSearchResult result = level_tools::SearchTaps(options);
    ASSERT_TRUE(result.solved) << result.error;
    found.push_back(result.taps);
  }
  EXPECT_EQ(found[0], found[1]);
  for (const auto& [phase, outcome] : level_tools::PlayEveryPhase(map, "easy", found[0])) {
    EXPECT_TRUE(outcome.goal && outcome.deaths == 0) << "phase " << phase;
  }
}

}  // namespace
