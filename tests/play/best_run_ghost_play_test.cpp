// The best-run ghost in a real level, headless: a hard-mode run finished through the level's
// replay is kept in the data folder, and the next attempt runs beside it, in step with the
// stopwatch.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/replay.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/player/player.h"
#include "game/ranked/best_run_ghost.h"
#include "game/ranked/best_run_store.h"
#include "tests/support/listed_replay.h"
#include "tools/level_solver/level_session.h"

namespace {

constexpr const char* kLevel = "W1R2L1";
// A cap of 7800 frames, so that a run which never reaches the goal fails the test instead of
// looping forever.
constexpr int kFramesPerRun = 60 * 130;

engine::Replay HardReplay() {
  return testing_support::ListedReplay(kLevel, {"hard", "easy"});
}

TEST(BestRunGhostPlay, AFinishedHardRunIsKeptAndTheNextAttemptRunsBesideIt) {
  engine::LogCapture log;
  const engine::Replay replay = HardReplay();
  ASSERT_FALSE(replay.taps.empty());
  const char* shots = std::getenv("PT_MENU_SHOTS");
  // The fourth option turns drawing on, which only the screenshot needs.
  level_tools::LevelSession session({kLevel, "hard", replay.taps, shots != nullptr, {}});
  ASSERT_EQ(session.Error(), "");
  // One frame at a time, so that the session stops on the very frame that reaches the goal.
  for (int frame = 0; frame < kFramesPerRun && !session.GoalReached(); ++frame) session.Frames(1);
  ASSERT_TRUE(session.GoalReached());
  game::GameManager& manager = *session.Manager();
  // Copied before the retry below, so the comparison with the stored time uses the first run's
  // value.
  const int finished = manager.lastFinishTime;
  ASSERT_GT(finished, 0);

  // A store of its own, loaded from the folder, proves that the run reached the disk and not just
  // the game's memory.
  game::BestRunStore store;
  store.Load(engine::Application::PersistentDataPath());
  const game::BestRun* kept = store.Find(kLevel);
  ASSERT_NE(kept, nullptr) << "the finished run is not in the data folder";
  EXPECT_EQ(kept->timeMs, finished);
  // The path holds about one point per 20 ms: a run of 30000 ms should have 1500 points, give or
  // take 2.
  EXPECT_NEAR(static_cast<double>(kept->path.size()), finished / 20.0, 2);

  // Again, without a tap: beside the ghost until the first jump, which only the ghost takes.
  auto* input = session.Engine().GetSystem<engine::InputSystem>();
  // A copy, because the original's first tap is still needed below to tell when the ghost jumps.
  engine::Replay none = replay;
  none.taps.clear();
  input->PlayReplay(none);
  input->WaitForOrigin();
  // Invokes the retry button's own handler, so the second attempt starts the way a player's would.
  manager.ingameCanvas->goalMenu->retryButton->onClick.Invoke();
  auto* ghost = session.Player()->gameObject().GetComponent<game::BestRunGhost>();
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->figure);
  const double firstTap = replay.taps.front().first;
  bool besideChecked = false, apartChecked = false;
  for (int frame = 0; frame < kFramesPerRun && !apartChecked; ++frame) {
    session.Frames(1);
    // Nothing is compared before the release or in the first 0.3 s of the run.
    if (!session.Released() || session.RunSeconds() < 0.3) continue;
    const engine::Vector3 figure = ghost->figure->transform().position();
    const engine::Vector3 body = session.Player()->spriteRenderer->transform().position();
    // With a first tap at 1.5 s, the two are compared side by side from 0.3 s to 1.5 s and must be
    // apart on the first frame after 1.8 s. The 0.3 s between are left out, as the jump is only
    // beginning there.
    if (session.RunSeconds() < firstTap) {
      EXPECT_TRUE(ghost->figure->gameObject().activeSelf());
      EXPECT_NEAR(figure.x, body.x, 0.35f) << "in step with the stopwatch";
      EXPECT_NEAR(figure.y, body.y, 0.05f);
      besideChecked = true;
    } else if (session.RunSeconds() > firstTap + 0.3) {
      EXPECT_GT(figure.y, body.y + 0.3f) << "the ghost jumped where the run did";
      // Ends the loop, so the height is compared on a single frame, while the ghost should still
      // be in the air.
      apartChecked = true;
      if (shots) {
        auto* render = session.Engine().GetSystem<engine::RenderSystem>();
        // The frame is drawn again just before it is saved.
        render->DrawNow();
        render->SaveScreenshot(std::string(shots) + "/best_run_ghost.png");
      }
    }
  }
  // Both flags are required, since a run that never reached one of the branches would otherwise
  // pass without comparing anything.
  EXPECT_TRUE(besideChecked && apartChecked);
}

}  // namespace

namespace {

TEST(BestRunGhostPlay, TheOptionOffRecordsAndShowsNothing) {
  engine::LogCapture log;
  const engine::Replay replay = HardReplay();
  level_tools::LevelSession session({kLevel, "hard", replay.taps, false, {}});
  ASSERT_EQ(session.Error(), "");
  // As the options' switch leaves it, before the world scene's first frame.
  game::Save::SetBool(game::BestRunGhost::kOptionKey, false);
  // These frames let the world scene come up, so that the player exists when it is asked for.
  session.Frames(2);
  ASSERT_NE(session.Player(), nullptr);
  engine::Ref<game::BestRunGhost> ghost =
      session.Player()->gameObject().GetComponent<game::BestRunGhost>();
  for (int frame = 0; frame < kFramesPerRun && !session.GoalReached(); ++frame) session.Frames(1);
  ASSERT_TRUE(session.GoalReached());
  // The component must still be there: the missing figure then comes from the option and not from
  // a missing ghost.
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->figure);
  // The goal was reached on hard, which the test above shows is enough to write this file when the
  // option is left alone.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(engine::Application::PersistentDataPath()) /
                              game::BestRunStore::kFileName));
}

}  // namespace
