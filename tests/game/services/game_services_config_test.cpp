/*
 * Holds the shipped service configuration against the game's own data: the achievement registry
 * for ids, titles, steps and icons, and the world manifest for the leaderboards. An achievement or
 * region added on one side alone fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "game/core/asset_path.h"
#include "game/level/world_manifest.h"
#include "game/services/achievement.h"
#include "game/services/achievement_increasing.h"
#include "platform/game_services/game_services_config.h"
#include "tests/support/game_fixture.h"

namespace {

class ShippedGameServicesConfigTest : public testing_support::GameTest {};

// The configuration that ships knows every achievement the game reports, in the registry's
// order, with steps for the counters, and a leaderboard for the menu and for every region.
TEST_F(ShippedGameServicesConfigTest, KnowsEveryAchievementAndEveryRegion) {
  std::string error;
  const auto config =
      platform::GameServicesConfig::Load(game::AssetPath::Of("services/game_services.json"), error);
  ASSERT_TRUE(config) << error;
  auto& registry = engine::SceneObject::Create("A").AddComponent<game::Achievement>();
  // Must stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(config->achievements.size(), registry.Achievements.size());
  for (std::size_t i = 0; i < registry.Achievements.size(); ++i) {
    game::IAchievement* a = registry.Achievements[i];
    // A null cast means a one-time achievement. A third kind would need its own branch, because
    // the second cast is dereferenced.
    const auto* increasing = dynamic_cast<game::AchievementIncreasing*>(a);
    const std::string id =
        increasing ? increasing->GpgsID : dynamic_cast<game::AchievementOneTime*>(a)->GpgsID;
    SCOPED_TRACE(id);
    EXPECT_EQ(config->achievements[i].globalId, id);
    EXPECT_EQ(config->achievements[i].title, a->GetName());
    if (increasing) {
      EXPECT_GT(config->achievements[i].steps, 1);
    }
    EXPECT_TRUE(std::filesystem::exists(game::AssetPath::Of(config->achievements[i].icon)));
  }
  // The reported share is worked out from these steps, so changing them changes what players see:
  // 3 logins are 6 per cent of 50, but 3 per cent of 100.
  EXPECT_EQ(config->Achievement("achievement_total_logins")->steps, 50);
  EXPECT_EQ(config->Achievement("achievement_interactables_collected")->steps, 200);
  EXPECT_TRUE(config->LeaderboardFor("default"));
  const game::WorldManifestLoadResult manifest =
      game::LoadWorldManifest(game::AssetPath::Of("levels/worlds.json"));
  ASSERT_TRUE(manifest.manifest);
  for (std::size_t w = 0; w < manifest.manifest->worlds.size(); ++w) {
    for (std::size_t r = 0; r < manifest.manifest->worlds[w].regions.size(); ++r) {
      // Leaderboard ids count from one, the indices from zero: w = 1, r = 0 gives "2_1".
      const std::string id = std::to_string(w + 1) + "_" + std::to_string(r + 1);
      EXPECT_TRUE(config->LeaderboardFor(id)) << id;
    }
  }
}

}  // namespace
