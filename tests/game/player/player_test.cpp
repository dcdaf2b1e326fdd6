/*
 * Exercises a character's life cycle on the movement test bed: being set down, killed, restored
 * from a sample, switched off and brought back, plus the layout of its colliders. Each test starts
 * with Spawn, because it fills in the player pointer that Position, Body, Run and Jump go through.
 * The tests then change the character directly and, where a result depends on the frame loop,
 * advance it by single physics steps. World sounds are diverted into a list so that they can be
 * counted.
 */
#include "game/player/player.h"

#include <gtest/gtest.h>

#include "game/audio/sound_hooks.h"
#include "game/player/speedmanager.h"
#include "tests/game/player/player_fixture.h"

namespace {

class PlayerBodyTest : public player_test::PlayerTest {
 protected:
  void SetUp() override {
    game::SoundHooks::playWorldSound = [this](const std::string& name) { sounds.push_back(name); };
  }
  std::vector<std::string> sounds;
};

TEST_F(PlayerBodyTest, RespawnSetsTheCharacterDownOntoTheGroundFacingRightAndFrozen) {
  Spawn();
  Step(10);
  // Mirrored and with a z scale of 0, so the later check for (1, 1, 1) proves that Respawn
  // rewrites the scale.
  player->transform().SetLocalScale({-1, 1, 0});
  const float halfHeight = game::PlayerTemplates::kBodyHeight / 2;
  const engine::Vector2 spawn{3, game::TestBed::kGroundTop + 2 + halfHeight};
  player->Respawn(spawn);
  // The feet start 2 units above the ground and the body drops 2.02, so they end 0.02 below the
  // ground's top.
  EXPECT_NEAR(Position().y, spawn.y - 2.02f, 1e-3f);
  EXPECT_FLOAT_EQ(Position().x, 3);
  EXPECT_EQ(player->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_FALSE(player->dead || player->grounded || player->onWall || player->ignoreGravity);
  EXPECT_FLOAT_EQ(Run().speed, Run().originalSpeed);
  // The animator is told it is grounded while the player's own flag, checked above, is still
  // false.
  EXPECT_TRUE(player->playerAnimator->GetBool("grounded"));
  const engine::Vector2 splash = Jump().groundSplashAnimator->transform().position();
  EXPECT_NEAR(splash.x, 3, 1e-4f) << "the ground splash is shown at the feet";

  // One landing, one puff: after it the splash waits for the next landing.
  engine::Animator& puff = *Jump().groundSplashAnimator;
  Step(5);
  EXPECT_TRUE(puff.GetCurrentAnimatorStateInfo().IsName("splash"));
  Step(100);
  EXPECT_TRUE(puff.GetCurrentAnimatorStateInfo().IsName("idle"));
  Step(100);
  EXPECT_TRUE(puff.GetCurrentAnimatorStateInfo().IsName("idle")) << "the puff does not repeat";
}

TEST_F(PlayerBodyTest, RespawnWithoutGroundWithinSixUnitsStaysAtTheSpawnPoint) {
  Spawn();
  const float halfHeight = game::PlayerTemplates::kBodyHeight / 2;
  // The height is measured from the feet; at exactly 6 the ground already counts as too far.
  for (float freeHeight : {6.0f, 7.0f}) {
    const engine::Vector2 spawn{3, game::TestBed::kGroundTop + freeHeight + halfHeight};
    player->Respawn(spawn);
    EXPECT_NEAR(Position().y, spawn.y, 1e-4f) << freeHeight;
  }
  // Over the gap there is no ground at all.
  player->Respawn({(game::TestBed::kGapStart + game::TestBed::kGapEnd) / 2, 3});
  EXPECT_FLOAT_EQ(Position().y, 3);
}

TEST_F(PlayerBodyTest, TheHeightBandKillsOnlyOutsideItsStrictLimits) {
  Spawn();
  struct Case {
    float y;
    bool dies;
  };
  for (const Case& c : {Case{-12.5f, false}, Case{12.5f, false}, Case{-13, true}, Case{13, true}}) {
    // Respawn revives the character after a deadly case and leaves the body static, so the step
    // tests exactly the height set below.
    player->Respawn({0, 2});
    player->transform().SetPosition({0, c.y});
    Step();
    EXPECT_EQ(player->dead, c.dies) << c.y;
  }
}

TEST_F(PlayerBodyTest, ACharacterDiesOnceAndOutOfBoundsOnADeadOneOnlyLogs) {
  Spawn();
  int deaths = 0;
  player->PlayerDeath.Subscribe([&] { ++deaths; });
  player->Kill();
  player->Kill();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Death"), 1);
  log.Clear();
  player->IsOutOfBounds();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Player is out of boundaries"));
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player->dead);
}

TEST_F(PlayerBodyTest, WhileDeadTheHeightTestIsSkippedButTheWalkSoundFollowsGrounded) {
  Spawn();
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  player->Kill();
  player->Freeze();
  // Height -20 lies beyond the -13 that kills a living character, and the freeze keeps gravity
  // from moving the body.
  player->transform().SetPosition({0, -20});
  player->grounded = true;
  Step();
  EXPECT_TRUE(player->walkAudio->enabled());
  player->grounded = false;
  Step();
  EXPECT_FALSE(player->walkAudio->enabled());
}

TEST_F(PlayerBodyTest, RestoreMirrorsToTheSampleAndLeavesTheBodyFrozen) {
  Spawn();
  player->Kill();
  player->Freeze();
  // The sample supplies the position, speed 9 and direction -1; the direction also becomes the x
  // scale.
  player->Restore({{5, 3}, {-2, 1}, 9, -1, 1.5f});
  EXPECT_FALSE(player->dead);
  EXPECT_EQ(Position(), engine::Vector2(5, 3));
  EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
  EXPECT_EQ(Run().direction, -1);
  EXPECT_FLOAT_EQ(Run().speed, 9);
  EXPECT_EQ(Body().bodyType(), engine::RigidbodyType2D::Static);
}

TEST_F(PlayerBodyTest, DeactivateSwitchesTheCharacterOffAndRespawnBackOn) {
  Spawn();
  int calls = 0;
  player->OnDeactivate.Subscribe([&] { ++calls; });
  player->Deactivate();
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_EQ(calls, 1);
  player->Respawn({0, 2});
  EXPECT_TRUE(player->gameObject().activeSelf());
}

TEST_F(PlayerBodyTest, TheSolidColliderSitsOnAChildOfPlayerAndTheSensorsAreTriggers) {
  Spawn();
  int solids = 0;
  // Triggers only sense overlaps, so they are skipped and the count covers just the colliders that
  // block movement.
  for (auto* c : player->gameObject().GetComponentsInChildren<engine::Collider2D>()) {
    if (c->isTrigger()) continue;
    ++solids;
    EXPECT_EQ(c->gameObject().parent()->name, "Player");
  }
  EXPECT_EQ(solids, 1);
  EXPECT_TRUE(player->jumpManager->GetComponent<engine::Collider2D>()->isTrigger());
  EXPECT_TRUE(player->speedManager->GetComponent<engine::Collider2D>()->isTrigger());
}

}  // namespace
