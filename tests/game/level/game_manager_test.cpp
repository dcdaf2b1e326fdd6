/*
 * Checks what gets saved and which menu parts appear when a level, a world or a race over a region
 * is finished. Build wires a scene without a character and runs one frame, in which the manager
 * starts and the level picked by the static level and region numbers is loaded. Finish then fakes
 * a stopwatch reading and fires the goal's event by hand. Play mode, level numbers and saved
 * values are read during that first frame, so tests set them before Build. Results are read back
 * under keys such as W1R2L1, for world, region and level.
 */
#include "game/level/game_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "game/core/save.h"
#include "game/level/game_time.h"
#include "game/level/game_timer.h"
#include "game/level/goal.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/level_manager.h"
#include "game/level/pause_menu.h"
#include "game/level/play_mode_switch.h"
#include "game/ranked/race_manager.h"
#include "game/ranked/ranked_menu.h"
#include "game/scenes/ranked_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/achievement.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::GameManager;
using game::PlayMode;
using game::Save;

// A level with only what the manager looks for: its Spawn and its Goal.
engine::Template Level(const std::string& name) {
  return engine::Template(name, [](SceneObject& root) {
    SceneObject::Create("Spawn", &root).transform.SetLocalPosition({1, 2});
    SceneObject::Create("Goal", &root).AddComponent<game::Goal>();
  });
}

// One world scene's worth of level play without a character: catalogue, manager, stopwatch and
// the goal and pause menus' next buttons, in a build with `worlds` world scenes.
class GameManagerTest : public testing_support::GameTest {
 protected:
  // Each entry of levelsPerRegion makes one region: {1, 2} is a region of one level followed by
  // one of two. World, region and level numbers count from 1.
  void Build(int world, int worlds, std::vector<int> levelsPerRegion) {
    // Five entries stand beside the world scenes, so three worlds give a list of eight. They carry
    // no builder.
    std::vector<engine::SceneBuildEntry> list(5 + worlds, {"Scene", nullptr});
    engine::SceneManager::SetBuildList(list);
    SceneObject::Create("Achievements").AddComponent<game::Achievement>();
    auto& canvas = SceneObject::Create("Canvas").AddComponent<game::IngameCanvas>();
    auto& goalMenu = SceneObject::Create("GoalMenu").AddComponent<game::GoalMenu>();
    goalMenu.NextLevelButton = SceneObject::Create("Next").AddComponent<engine::Button>();
    goalMenu.panelUnlockNewWorld = SceneObject::Create("Unlock");
    auto& pause = SceneObject::Create("PauseMenu").AddComponent<game::PauseMenu>();
    pause.NextLevelButton = SceneObject::Create("PauseNext").AddComponent<engine::Button>();
    pause.RetryButton = SceneObject::Create("PauseRetry").AddComponent<engine::Button>();
    canvas.goalMenu = goalMenu;
    canvas.pauseMenu = pause;
    // Read only here, so a test sets withRacePanel before calling Build; otherwise racePanel stays
    // null.
    if (withRacePanel) {
      racePanel = &game::ranked_interface::BuildRankedMenu(game::ui_kit::MakeCanvas("Race"));
      canvas.rankedMenu = &racePanel->gameObject();
    }

    manager = &SceneObject::Create("GameManager").AddComponent<GameManager>();
    SceneObject& timing = SceneObject::Create("Timer");
    manager->gameTimer = timing.AddComponent<game::GameTimer>();
    manager->gameTime = timing.AddComponent<game::GameTime>();
    manager->ingameCanvas = canvas;
    catalogue = &SceneObject::Create("LevelManager").AddComponent<game::LevelManager>();
    catalogue->world = world;
    for (int count : levelsPerRegion) {
      game::Region region;
      for (int i = 0; i < count; ++i) region.levels.push_back(Level("L" + std::to_string(i)));
      catalogue->regions.push_back(std::move(region));
    }
    manager->levelManager = catalogue;
    Frames(1);  // the manager's start, then the catalogue loads the current level
  }

  // Finishes the loaded level with a stopwatch reading of `ms` milliseconds.
  void Finish(int ms) {
    // The clock is set before the stopwatch starts, so the reading is counted from 100.
    engine->clocks.time = 100;
    manager->gameTimer->StartStopwatch();
    // The extra 0.1 ms guards against float rounding: 112.345 may be stored slightly low and read
    // as 12344 ms without it.
    manager->goal->endTime = 100 + ms / 1000.0f + 0.0001f;
    manager->goal->GoalReached.Invoke();
  }

  // A missing object counts as not shown.
  bool Shown(SceneObject* o) const { return o && o->activeSelf(); }
  bool GoalNextShown() const {
    return Shown(&manager->ingameCanvas->goalMenu->NextLevelButton->gameObject());
  }
  bool UnlockShown() const { return Shown(manager->ingameCanvas->goalMenu->panelUnlockNewWorld.get()); }

  GameManager* manager = nullptr;
  game::LevelManager* catalogue = nullptr;
  bool withRacePanel = false;
  game::RankedMenu* racePanel = nullptr;
};

TEST_F(GameManagerTest, ClearedAsValuesReadZeroOutsideTheirRangeAndNeverFall) {
  // Only 0, 1 (easy) and 2 (hard) are valid. The values are written straight to the save, since 3
  // and -1 stand for damaged data.
  const std::pair<int, int> stored[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (auto [value, read] : stored) {
    Save::SetInt("W1R1L1", value);
    EXPECT_EQ(GameManager::GetClearedAs("W1R1L1"), read) << value;
  }
  Save::SetInt("W1R1L1", 2);
  // Keeps the higher of the stored and the new value: 2 against easy's 1 stays 2.
  GameManager::SetClearedAs("W1R1L1", PlayMode::easy);
  EXPECT_EQ(GameManager::GetClearedAs("W1R1L1"), 2) << "easy after hard stays hard";
}

TEST_F(GameManagerTest, HardModeKeepsTheBestTime) {
  Save::SetInt("W1R1L1", 1);  // cleared, so the level keeps hard mode
  game::PlayModeSwitch::playMode = PlayMode::hard;
  Build(1, 3, {2});
  ASSERT_TRUE(game::PlayModeSwitch::IsHardMode());
  // The first time is stored as it is, the slower 13000 is ignored and the faster 12000 replaces
  // 12345.
  for (auto [ms, best] : {std::pair{12345, 12345}, {13000, 12345}, {12000, 12000}}) {
    Finish(ms);
    EXPECT_EQ(GameManager::GetHighscore("W1R1L1"), best) << ms;
  }
  EXPECT_EQ(GameManager::GetClearedAs("W1R1L1"), 2);
}

TEST_F(GameManagerTest, FinishingAWorldsLastLevelRecordsTheWorldAndOffersTheNextOne) {
  game::LevelManager::currentLevelNumber = 2;
  Build(1, 3, {2});
  // Checked before Finish: the panel is prepared when the level loads, from the fact that no clear
  // is saved yet.
  EXPECT_TRUE(UnlockShown()) << "a first clear of the last level announces the new world";
  EXPECT_FALSE(GoalNextShown());
  Finish(30000);
  EXPECT_EQ(GameManager::GetClearedAs("W1R1L2"), 1);
  EXPECT_EQ(Save::GetInt("WorldsCleared"), 1);
  EXPECT_TRUE(game::Achievement::instance->W1_Complete.achieved);
  EXPECT_FALSE(game::PlayModeSwitch::IsHardModeEnabled());

  // Loading again reads the clear just saved, which swaps the announcement for the next button.
  manager->ReloadLevel();  // replaying it once it is cleared
  EXPECT_FALSE(UnlockShown());
  EXPECT_TRUE(GoalNextShown()) << "a next world exists";
}

TEST_F(GameManagerTest, AMiddleLevelOffersTheNextLevelAndRecordsNoWorld) {
  // No level number is set, so the first of the two levels is played and another one follows it.
  Build(1, 3, {2});
  EXPECT_FALSE(UnlockShown());
  EXPECT_TRUE(GoalNextShown());
  EXPECT_FALSE(Shown(&manager->ingameCanvas->pauseMenu->NextLevelButton->gameObject()))
      << "the pause menu skips only levels cleared before";
  Finish(25000);
  EXPECT_EQ(Save::GetInt("WorldsCleared"), 0);
}

TEST_F(GameManagerTest, TheLastLevelOfWorldThreeUnlocksHardMode) {
  // Region 2 of {1, 1} with level 1 is the last level of the last region, which is what completes
  // a world.
  game::LevelManager::currentRegionNumber = 2;
  game::LevelManager::currentLevelNumber = 1;
  Build(3, 3, {1, 1});
  Finish(40000);
  // The number of the finished world is stored, not a count: world 3 gives 3 although worlds 1 and
  // 2 were not played here.
  EXPECT_EQ(Save::GetInt("WorldsCleared"), 3);
  EXPECT_TRUE(game::PlayModeSwitch::IsHardModeEnabled());
}

// A race over region 2 of world 1 (levels of 1 and 2 levels), its last level being played.
TEST_F(GameManagerTest, TheEndOfARaceRecordsTheRegionShowsThePanelAndRetryStartsOver) {
  // Race mode must be on before Build, because the manager takes it up when it starts.
  SceneObject::Create("Race").AddComponent<game::RaceManager>().BeginMode();
  Save::SetInt("W1R2L2", 2);  // cleared in hard, so the level keeps hard mode
  game::PlayModeSwitch::playMode = PlayMode::hard;
  game::LevelManager::currentRegionNumber = 2;
  game::LevelManager::currentLevelNumber = 2;
  // A region's best time is kept in milliseconds under its key plus "-time"; GetHighscore finds it
  // by the key alone.
  Save::SetInt("W1R2-time", 61000);
  withRacePanel = true;
  Build(1, 3, {1, 2});
  ASSERT_TRUE(manager->racingMode);
  game::RankedMenu& panel = *racePanel;
  Finish(65000);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  // World and region joined by an underscore.
  EXPECT_EQ(panel.LeaderboardID, "1_2");
  EXPECT_EQ(GameManager::GetClearedAs("W1R2"), 2);
  EXPECT_EQ(GameManager::GetHighscore("W1R2"), 61000) << "a slower race keeps the best";
  // Seconds are not split into minutes, so 65000 ms reads 65s 000ms. The panel shows this run
  // beside the older, better time.
  EXPECT_EQ(panel.scoreText->text, "65s 000ms");
  EXPECT_EQ(panel.highScoreText->text, "Best Time: 61s 000ms");
  // The overlay goes away through work queued for the main thread, so the queue has to run before
  // the check.
  platform::MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(panel.LoadingOverlay->activeSelf()) << "free places without the services";

  // The pause menu's retry in a race is the panel's: the region again from its first level.
  manager->ingameCanvas->pauseMenu->RetryButton->onClick.Invoke();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(game::LevelManager::currentLevelNumber, 1);
  EXPECT_EQ(game::LevelManager::currentRegionNumber, 2);
}

}  // namespace
