/*
 * Checks the figures of a run: first the summary text by itself, then the death and coin counters
 * over a run without taps, then the goal card after a replay reaches the goal. The played tests
 * note the wallet once the session is built and expect the shown coins to equal what was gained
 * since, so coins saved earlier do not count.
 */
#include "game/level/run_figures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "tools/level_solver/level_session.h"

namespace {

using game::RunFigures;

TEST(RunFigures, TheCardsLineCountsInWords) {
  // 23700 ms splits into 23 s and 700 ms; the bytes C2 B7 are the UTF-8 middle dot.
  EXPECT_EQ(RunFigures::Summary(23700, true, 67, 0),
            "23s 700ms  \xC2\xB7  67 coins  \xC2\xB7  no deaths");
  // With false the time is left out, and a count of one takes the singular.
  EXPECT_EQ(RunFigures::Summary(23700, false, 1, 1), "1 coin  \xC2\xB7  1 death");
  // A negative time is left out even with true; zero coins stays a number, while zero deaths is
  // worded.
  EXPECT_EQ(RunFigures::Summary(-1, true, 0, 3), "0 coins  \xC2\xB7  3 deaths");
}

RunFigures* FiguresOf(const level_tools::LevelSession& session) {
  // Gives null until both the manager and its canvas exist, so callers assert before using it.
  game::GameManager* manager = session.Manager();
  return manager && manager->ingameCanvas ? manager->ingameCanvas->GetComponent<RunFigures>()
                                          : nullptr;
}

// W1R2L1 without a tap dies on its first spikes two seconds after every countdown: the deaths add
// up over the retries, and the corner shows the coins paid into the wallet since the level began.
TEST(RunFigures, DeathsAddUpOverTheRetriesOfARun) {
  engine::LogCapture log;
  level_tools::LevelSession session({"W1R2L1", "easy", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  const int walletAtStart = game::Save::GetInt("Coins");
  session.Frames(60 * 15);
  RunFigures* figures = FiguresOf(session);
  ASSERT_NE(figures, nullptr) << "the in-level interface has no run figures";
  ASSERT_NE(session.Manager(), nullptr);
  EXPECT_GE(figures->deaths(), 3);
  EXPECT_EQ(figures->deaths(), session.Manager()->deaths);
  ASSERT_TRUE(figures->coinText);
  EXPECT_EQ(figures->coinText->text, std::to_string(game::Save::GetInt("Coins") - walletAtStart));
}

TEST(RunFigures, TheGoalCardShowsTheRunsTimeCoinsAndDeaths) {
  engine::LogCapture log;
  engine::ReplayReadResult replay =
      engine::ReadReplay(std::string(PT_SOURCE_DIR) + "/assets/levels/w1/replays/W1R1L1.easy.json");
  ASSERT_TRUE(replay.ok) << replay.error;
  level_tools::LevelSession session({"W1R1L1", "easy", replay.replay.taps, false, {}});
  ASSERT_EQ(session.Error(), "");
  const int walletAtStart = game::Save::GetInt("Coins");
  // Ends at the goal or after 3600 frames; the assert that follows tells the two apart.
  for (int frame = 0; frame < 60 * 60 && !session.GoalReached(); ++frame) session.Frames(1);
  ASSERT_TRUE(session.GoalReached());
  session.Frames(2);
  RunFigures* figures = FiguresOf(session);
  ASSERT_NE(figures, nullptr);
  const int coins = game::Save::GetInt("Coins") - walletAtStart;
  // Without a coin gained, the comparisons below could pass on a counter stuck at zero.
  EXPECT_GT(coins, 0);
  ASSERT_TRUE(figures->summaryText);
  // The final 0 requires the replay to finish without a death.
  EXPECT_EQ(figures->summaryText->text,
            RunFigures::Summary(session.Manager()->lastFinishTime, true, coins, 0));
  EXPECT_EQ(figures->coinText->text, std::to_string(coins));
}

}  // namespace
