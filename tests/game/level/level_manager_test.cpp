/*
 * Tests the catalogue of levels: moving from level to level, region to region and world to world,
 * the keys and counts, and positions that do not exist. The position is a static region and level
 * pair, both counted from 1, which a manager reads when it starts or is asked to move. The fixture
 * replaces the callbacks that would build and reset a level with ones that append to a list, so a
 * test can check which level was asked for and in what order. Levels are empty templates known by
 * name.
 */
#include "game/level/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/level/level_loader.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::LogLevel;
using game::LevelManager;

// The template builds nothing; its name is what ends up in the recorded calls.
engine::Template NamedLevel(const std::string& name) {
  return engine::Template(name, [](engine::SceneObject&) {});
}

// Regions of the given sizes; level l of region r is named "r.l".
std::vector<game::Region> Regions(const std::vector<int>& sizes) {
  // Sizes {3, 2} give 1.1, 1.2, 1.3 and 2.1, 2.2. The region index counts from 0 and the names
  // from 1, hence r + 1.
  std::vector<game::Region> regions;
  for (std::size_t r = 0; r < sizes.size(); ++r) {
    auto& region = regions.emplace_back();
    for (int l = 1; l <= sizes[r]; ++l) {
      region.levels.push_back(NamedLevel(std::to_string(r + 1) + "." + std::to_string(l)));
    }
  }
  return regions;
}

// Fills the build list with empty scenes, because the number of scenes decides how many worlds
// there are.
void SetBuildSize(int scenes) {
  std::vector<engine::SceneBuildEntry> entries(scenes);
  for (auto& entry : entries) entry.build = [](engine::Scene&) {};
  engine::SceneManager::SetBuildList(std::move(entries));
}

// A catalogue whose level play manager only records what it was asked to do.
class LevelManagerTest : public testing_support::GameTest {
 protected:
  LevelManager& Catalogue(const std::vector<int>& sizes, int world = 1) {
    auto& manager = engine::SceneObject::Create("levels").AddComponent<LevelManager>();
    manager.world = world;
    manager.regions = Regions(sizes);
    // Set before a frame runs, so the level loaded at the start is recorded as well.
    manager.gameManager.InitLevel = [this](const engine::Template& t) {
      calls.push_back("init " + t.Name());
    };
    manager.gameManager.Reset = [this] { calls.push_back("reset"); };
    return manager;
  }

  // Writes the static position that every manager shares, so it may be called before or after
  // Catalogue, but before the frame that starts the manager.
  void Position(int region, int level) {
    LevelManager::currentRegionNumber = region;
    LevelManager::currentLevelNumber = level;
  }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LevelManagerTest, StartLoadsTheLevelAtTheSharedPositionThenResets) {
  Position(2, 2);
  Catalogue({3, 2});
  Frames(1);
  EXPECT_EQ(calls, (Calls{"init 2.2", "reset"}));
}

TEST_F(LevelManagerTest, NextLevelMovesWithinARegionThenToTheNextRegion) {
  // No frame runs in this test, so the start adds no calls of its own and the list holds the two
  // moves alone.
  LevelManager& manager = Catalogue({3, 2});
  Position(1, 2);
  manager.loadNextLevel();
  manager.loadNextLevel();
  EXPECT_EQ(LevelManager::currentRegionNumber, 2);
  EXPECT_EQ(LevelManager::currentLevelNumber, 1);
  EXPECT_EQ(calls, (Calls{"init 1.3", "reset", "init 2.1", "reset"}));
}

TEST_F(LevelManagerTest, NextLevelAfterTheWorldsLastOpensTheNextWorldAtTheStart) {
  SetBuildSize(7);
  std::vector<std::string> scenes;
  engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene* s, engine::LoadSceneMode) {
    scenes.push_back("load " + std::to_string(s->buildIndex));
  });
  engine::SceneManager::sceneUnloaded().Subscribe(
      [&](int index) { scenes.push_back("unload " + std::to_string(index)); });
  engine::SceneManager::LoadScene(2);  // the background scene carries the loader
  // Created while scene 2 is active. World 1 is then added beside it and made active, so the swap
  // unloads scene 5 and leaves the loader's scene alone.
  engine::SceneObject::Create("loader").AddComponent<game::LevelLoader>();
  engine::SceneManager::SetActiveScene(
      engine::SceneManager::LoadScene(5, engine::LoadSceneMode::Additive));
  // Drops the events of the set-up above.
  scenes.clear();

  LevelManager& manager = Catalogue({3, 2}, 1);
  Position(2, 2);
  EXPECT_FALSE(manager.hasNextLevelInWorld());
  manager.loadNextLevel();
  // The position is back at the start at once, before the swap has had any frame to run in.
  EXPECT_EQ(LevelManager::currentRegionNumber, 1);
  EXPECT_EQ(LevelManager::currentLevelNumber, 1);
  driver.RunSeconds(2);
  EXPECT_EQ(scenes, (Calls{"unload 5", "load 6"}));
}

TEST_F(LevelManagerTest, AnEmptyFollowingRegionIsNoNextLevel) {
  // Region 2 exists but holds no levels, so being followed by a region is not enough to have a
  // next level.
  LevelManager& manager = Catalogue({2, 0});
  Position(1, 2);
  EXPECT_TRUE(manager.IsLastLevelInRegion());
  EXPECT_FALSE(manager.hasNextLevelInWorld());
  Position(1, 1);
  EXPECT_TRUE(manager.hasNextLevelInWorld());
  EXPECT_FALSE(manager.IsLastLevelInRegion());
}

TEST_F(LevelManagerTest, KeysAndCounts) {
  EXPECT_EQ(LevelManager::CreateKey(12, 3, 10), "W12R3L10");
  LevelManager& manager = Catalogue({5, 4}, 12);
  // Outside the catalogue on purpose: the keys are made from the numbers alone, and no such level
  // has to exist.
  Position(3, 10);
  EXPECT_EQ(manager.GetCurrentLevelKey(), "W12R3L10");
  EXPECT_EQ(manager.GetCurrentRegionKey(), "W12R3");
  EXPECT_EQ(manager.GetRegionCount(), 2);
  EXPECT_EQ(manager.GetLevelCount(2), 4);
  EXPECT_EQ(manager.GetLevelCount(3), 0) << "a region beyond the list has no levels";
  Position(1, 1);
  EXPECT_EQ(manager.GetTotalLevel(), 1);
  Position(2, 3);
  // The five levels of region 1 come first: 5 + 3 = 8.
  EXPECT_EQ(manager.GetTotalLevel(), 8);
}

TEST_F(LevelManagerTest, NextWorldDependsOnTheScenesInTheBuild) {
  // Worlds begin at build index 5, so seven scenes give 7 - 5 = 2 worlds.
  SetBuildSize(7);  // two worlds
  EXPECT_TRUE(Catalogue({1}, 1).hasNextWorld());
  EXPECT_FALSE(Catalogue({1}, 2).hasNextWorld());
}

TEST_F(LevelManagerTest, FirstRegionLevelRestartsTheRegionAndRefusesAMissingOne) {
  LevelManager& manager = Catalogue({3, 2});
  Position(2, 2);
  manager.loadFirstRegionLevel(2);
  EXPECT_EQ(LevelManager::currentLevelNumber, 1);
  EXPECT_EQ(calls, (Calls{"init 2.1", "reset"}));

  calls.clear();
  manager.loadFirstRegionLevel(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Region does not exist"));
  EXPECT_TRUE(calls.empty());
  // A refused request leaves the position where the successful one put it.
  EXPECT_EQ(LevelManager::currentRegionNumber, 2);
}

TEST_F(LevelManagerTest, APositionOutsideTheListsLogsInsteadOfCrashing) {
  // One past the end of a region of three levels. Neither callback runs, so nothing is reset for a
  // level that was not built.
  Position(1, 4);
  Catalogue({3});
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "Level W1R1L4 does not exist in this world: check the catalogue's regions"));
}

}  // namespace
