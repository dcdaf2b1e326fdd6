#include <gtest/gtest.h>

#include <vector>

#include "engine/core/debug.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/input_manipulation.h"
#include "game/player/player.h"
#include "tools/level_solver/level_session.h"

namespace {

// The first level teaches the jump: its tutorial freezes the run until a tap, and that tap
// becomes a held finger, so the taught jump rises at the full height. The level as the game
// builds it must carry the input overrides for that; a tutorial with nothing to hold the finger
// jumps low, cut short by the extra gravity of a lifted finger.
TEST(TutorialInTheLevel, TheClosingTapOfTheFirstLevelIsAHeldJump) {
  engine::LogCapture log;
  // Only the tutorial's closing tap: what follows is the tutorial's own held touch.
  level_tools::LevelSession session({"W1R1L1", "easy", {{1.162, 1.162}}, false, {}});
  ASSERT_EQ(session.Error(), "");
  float jumpedAt = -1;
  std::vector<float> rise;  // vertical speed, frame by frame, after the jump
  for (int frame = 0; frame < 60 * 12 && rise.size() < 12; ++frame) {
    session.Frames(1);
    game::Player* player = session.Player();
    if (!player || !player->rigidbody) continue;
    const float vy = player->rigidbody->velocity().y;
    if (jumpedAt < 0 && vy > 9) jumpedAt = static_cast<float>(session.RunSeconds());
    if (jumpedAt >= 0) rise.push_back(vy);
  }
  EXPECT_NE(game::InputManipulation::Instance(), nullptr) << "the game builds no input overrides";
  ASSERT_GE(jumpedAt, 0) << "the closing tap never made the character jump";
  ASSERT_EQ(rise.size(), 12u);
  // Held, the rise slows by the plain gravity alone (9.81 a second); a lifted finger triples it.
  for (std::size_t i = 1; i < rise.size(); ++i) {
    const float seconds = static_cast<float>(i) / 60;
    EXPECT_GT(rise[i], 10 - 2 * 9.81f * seconds - 0.2f) << "frame " << i << " after the jump";
  }
}

}  // namespace
