#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/input/replay.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/services/achievement.h"
#include "tools/level_solver/level_session.h"

namespace {

// What a player sees and what the game records when the goal of a map played from a file is
// reached: the map's own name, no way on to a next level or world, and nothing of the game's
// progress (the last level of world 1 would clear the world and raise its achievement).
TEST(MapFileTest, TheGoalOfAMapFromAFileShowsItsNameAndRecordsNothing) {
  const engine::ReplayReadResult replay =
      engine::ReadReplay(game::AssetPath::Of("levels/test/replays/t1.easy.json"));
  ASSERT_TRUE(replay.ok) << replay.error;
  engine::LogCapture quiet;
  level_tools::LevelSession::Options options;
  options.level = game::AssetPath::Of("levels/test/t1.tmj");
  options.taps = replay.replay.taps;
  level_tools::LevelSession session(options);
  ASSERT_EQ(session.Error(), "");
  for (int frame = 0; frame < 60 * 60 && !session.GoalReached(); ++frame) session.Frames(1);
  ASSERT_TRUE(session.GoalReached()) << session.Summary();
  session.Frames(5);

  game::GameManager* manager = session.Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->currentLevelKey, "t1");
  ASSERT_TRUE(manager->ingameCanvas && manager->ingameCanvas->LevelNameText);
  EXPECT_EQ(manager->ingameCanvas->LevelNameText->text, "t1");
  game::GoalMenu* goal = manager->ingameCanvas->goalMenu.get();
  ASSERT_NE(goal, nullptr);
  EXPECT_FALSE(goal->panelUnlockNewWorld && goal->panelUnlockNewWorld->activeSelf());
  EXPECT_FALSE(goal->NextLevelButton && goal->NextLevelButton->gameObject().activeSelf());
  for (const char* key : {"W1R1L1", "t1", "WorldsCleared", "W1 Complete"}) {
    EXPECT_FALSE(game::Save::HasKey(key)) << key;
  }
  ASSERT_TRUE(game::Achievement::instance);
  EXPECT_FALSE(game::Achievement::instance->W1_Complete.GetValue());
}

}  // namespace
