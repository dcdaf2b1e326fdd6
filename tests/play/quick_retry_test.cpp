#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/player.h"
#include "tools/level_solver/level_session.h"

namespace {

// The character can move: alive, shown and no longer held by a countdown or a death.
bool InControl(const game::Player* player) {
  return player && !player->dead && player->gameObject().activeInHierarchy() && player->rigidbody &&
         player->rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic;
}

// W1R2L1 without a tap: the character dies on its first spikes about two seconds into every
// attempt. The level's first countdown counts at full length; after a death the shake and the
// retry's countdown give control back quickly, so trying again costs little.
TEST(QuickRetry, ControlComesBackWithinASecondAndAHalfOfADeath) {
  level_tools::LevelSession session({"W1R2L1", "easy", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  constexpr double kFrame = 1.0 / 60.0;
  double firstControl = -1;
  double lostAt = -1;  // a death freezes the character on its frame
  std::vector<double> retries;
  bool hadControl = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    session.Frames(1);
    const double now = frame * kFrame;
    const bool control = InControl(session.Player());
    if (control && !hadControl) {
      if (firstControl < 0) firstControl = now;
      if (lostAt >= 0) retries.push_back(now - lostAt);
    }
    if (!control && hadControl) lostAt = now;
    hadControl = control;
  }
  // The full countdown releases the run after 2.4 s, on the first physics step past a short delay.
  EXPECT_GE(firstControl, 2.4) << "the level's first countdown is the full one";
  EXPECT_LE(firstControl, 2.7) << "the level's first countdown is the full one";
  ASSERT_GE(retries.size(), 2u) << "the character should have died and retried";
  for (double seconds : retries) {
    EXPECT_LE(seconds, 1.5) << "death to control";
    EXPECT_GE(seconds, 1.0) << "a retry still shows its countdown";
  }
}

}  // namespace
