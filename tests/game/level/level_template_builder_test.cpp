/*
 * Reads real map files through the manifest loader, the map loader and the template builder, then
 * instantiates the resulting templates and inspects the objects that come out. Three tests share
 * one helper that loads the sample world and takes an optional hook; the broken-map test fills a
 * manifest by hand instead. The world number passed to LoadWorldLevels counts from 1, while the
 * returned regions and levels are indexed from 0.
 */
#include "game/level/level_template_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/tilemap/tilemap.h"
#include "game/level/level_element_registry.h"
#include "game/level/level_manager.h"
#include "game/level/level_map_loader.h"
#include "game/level/play_mode_switch.h"
#include "game/level/world_manifest.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::PlayMode;
using game::PlayModeSwitch;

// The two test levels as a world of their own, loaded the way a world scene fills its catalogue.
class LevelTemplateBuilderTest : public testing_support::GameTest {
 protected:
  game::WorldLevels LoadSampleWorld(game::LevelObjectHook hook = {}) {
    const fs::path assets = fs::path(PT_SOURCE_DIR) / "assets";
    const auto manifest = game::LoadWorldManifest(assets / "levels" / "test" / "worlds.json");
    // This is EXPECT rather than ASSERT because the helper returns a value, and gtest's fatal
    // assertions only compile in functions returning void.
    EXPECT_TRUE(manifest.ok()) << manifest.ErrorText();
    const game::LevelMapLoader loader(assets);
    return game::LoadWorldLevels(*manifest.manifest, 1, loader,
                                 game::BasicLevelTemplateBuilder(loader.Registry(), hook));
  }
};

TEST_F(LevelTemplateBuilderTest, SampleLevelsBecomeTemplatesWithNamedObjectsAndTilemaps) {
  game::WorldLevels world = LoadSampleWorld();
  // The streamed message is evaluated only when the assertion fails, so front() is not reached
  // while the list is empty.
  ASSERT_TRUE(world.errors.empty()) << world.errors.front();
  ASSERT_EQ(world.regions.size(), 1u);
  ASSERT_EQ(world.regions[0].levels.size(), 2u);

  engine::SceneObject& level = world.regions[0].levels[0].Instantiate();
  engine::SceneObject* spawn = level.FindChild("Spawn");
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(level.FindChild("Goal"), nullptr);
  // Tiled's point at (128, 512) px in a 10-tile map of 64 px tiles.
  EXPECT_EQ(spawn->transform.localPosition(), (engine::Vector3{2, 2.5f, 0}));
  engine::SceneObject* left = level.FindChild("CameraBoundaryLeft");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->tag, "CameraBoundaryLeft");

  engine::SceneObject* ground = level.FindChild("Ground");
  ASSERT_NE(ground, nullptr);
  auto* tilemap = ground->GetComponent<engine::Tilemap>();
  ASSERT_NE(tilemap, nullptr);
  // Row 0 is the bottom one, so tile y grows upwards, and an empty cell reads as 0.
  EXPECT_EQ(tilemap->GetTile(0, 0), 2) << "the bottom row holds the fill tile";
  EXPECT_EQ(tilemap->GetTile(0, 1), 1) << "the row above it the top tile";
  EXPECT_EQ(tilemap->GetTile(15, 1), 0) << "the trapdoor gap";
}

TEST_F(LevelTemplateBuilderTest, HardOnlyLayersAndObjectsShowOnlyInHardMode) {
  game::WorldLevels world = LoadSampleWorld();
  ASSERT_TRUE(world.errors.empty()) << world.errors.front();
  const engine::Template& first = world.regions[0].levels[0];

  // The mode is not set here, so this half relies on easy being in force when the test starts.
  engine::SceneObject& easy = first.Instantiate();
  EXPECT_FALSE(easy.FindChild("onlyHardTilemaps")->activeSelf());
  EXPECT_FALSE(easy.FindChild("Saw")->activeSelf());
  EXPECT_TRUE(easy.FindChild("Ground")->activeSelf());

  // The template was built before this change, so the second instance can differ only if the mode
  // is read while instantiating.
  PlayModeSwitch::playMode = PlayMode::hard;
  engine::SceneObject& hard = first.Instantiate();
  EXPECT_TRUE(hard.FindChild("onlyHardTilemaps")->activeSelf());
  EXPECT_TRUE(hard.FindChild("Saw")->activeSelf());
}

TEST_F(LevelTemplateBuilderTest, TheHookSeesEveryObjectWithItsSettings) {
  // Both results are declared before world because the hook holds references to them and runs
  // again for objects created later.
  int coins = 0;
  double sawSpeed = 0;
  game::WorldLevels world =
      LoadSampleWorld([&](engine::SceneObject& object, const game::MapObject& source) {
        if (object.name == "Coin") coins += static_cast<int>(source.properties.GetInt("value"));
        if (object.name == "Saw") sawSpeed = source.properties.GetFloat("speed");
      });
  world.regions[0].levels[0].Instantiate();
  EXPECT_EQ(coins, 2) << "one coin sets its value, the other takes the default";
  EXPECT_DOUBLE_EQ(sawSpeed, 1.5);
}

TEST_F(LevelTemplateBuilderTest, ABrokenMapKeepsItsPlaceAndReportsWhy) {
  const fs::path assets = fs::path(PT_SOURCE_DIR) / "assets";
  game::WorldManifest manifest;
  manifest.folder = assets / "levels";
  // Filling the struct directly skips ParseWorldManifest, which refuses a level whose file is
  // missing, so the failure is met when the map itself is loaded.
  manifest.worlds.push_back({"w", {{"r", {"test/t1.tmj", "test/missing.tmj", "test/t2.tmj"}}}});
  const game::LevelMapLoader loader(assets);
  game::WorldLevels world = game::LoadWorldLevels(
      manifest, 1, loader, game::BasicLevelTemplateBuilder(loader.Registry()));
  ASSERT_EQ(world.regions[0].levels.size(), 3u);
  // The failed level leaves an empty template, which tests false. Its slot stays, so t2 is still
  // at index 2 and later level numbers do not shift.
  EXPECT_FALSE(world.regions[0].levels[1]);
  EXPECT_TRUE(world.regions[0].levels[2]);
  ASSERT_EQ(world.errors.size(), 1u);
  EXPECT_EQ(world.errors[0], "assets/levels/test/missing.tmj: not found");
}

}  // namespace
