#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/asset_path.h"
#include "game/level/game_manager.h"
#include "game/player/camera_follow.h"
#include "game/player/player.h"
#include "tools/level_solver/level_session.h"

namespace {

float Height(const game::Player& player) {
  return player.gameObject().transform.position().y;
}

// A map 40 tiles high: the character starts on a ledge at y = 24 and, without a tap, runs off
// it into an open shaft. It must live up there (a short map loses it above 12.5), the camera
// must climb with it (a short map's view stops at 18.4), and the fall must end at the map's
// own floor (deathDepth 14), not at the depth every map had before.
TEST(TallLevel, TheCharacterLivesHighUpAndIsLostBelowTheMapsOwnFloor) {
  engine::LogCapture quiet;
  level_tools::LevelSession::Options options;
  options.level = game::AssetPath::Of("levels/test/tall.tmj");
  level_tools::LevelSession session(options);
  ASSERT_EQ(session.Error(), "");
  for (int frame = 0; frame < 60 * 10 && !session.Released(); ++frame) session.Frames(1);
  ASSERT_TRUE(session.Released());
  session.Frames(20);

  game::Player* player = session.Player();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->dead);
  EXPECT_GT(Height(*player), 24);
  game::CameraFollow* camera = session.Manager()->cameraFollow.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_GT(camera->transform().position().y, 21) << "the view stays below the ledge";

  float lowest = Height(*player);
  for (int frame = 0; frame < 60 * 5 && !player->dead; ++frame) {
    session.Frames(1);
    lowest = std::min(lowest, Height(*player));
  }
  ASSERT_TRUE(player->dead) << "the fall into the shaft never ended, lowest y " << lowest;
  EXPECT_LT(lowest, 14);
  EXPECT_GT(lowest, 12.5) << "lost at the depth of every map, not at this map's own floor";
}

}  // namespace
