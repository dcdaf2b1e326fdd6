/*
 * Checks the rules for horizontal movement twice, first as plain arithmetic on RunSpeed and then
 * on a body driven across the test bed. Two values work together: the run speed, which turns and
 * boosters raise and which decays back towards the original speed, and the body's velocity, which
 * follows speed times direction by a limited change per step. The bed tests wait for a condition
 * such as landing or turning before they measure, so the numbers start from a known state.
 */
#include "game/player/run_speed.h"

#include <gtest/gtest.h>

#include "game/player/player_hooks.h"
#include "game/player/speedmanager_schoko.h"
#include "tests/game/player/player_fixture.h"

namespace {

using game::RunSpeed;

TEST(RunSpeed, FromRestTheVelocityClimbsInStepsOf113ThenHoldsTheTarget) {
  float vx = 0;
  for (int k = 1; k <= 7; ++k) {
    vx = RunSpeed::StepVelocityX(vx, 8, 1, false);
    EXPECT_NEAR(vx, 1.13f * k, 1e-4f) << "step " << k;
  }
  // Seven steps reach 7.91; a full eighth step would give 9.04, so it stops at the target of 8.
  vx = RunSpeed::StepVelocityX(vx, 8, 1, false);
  EXPECT_FLOAT_EQ(vx, 8);
}

TEST(RunSpeed, ATurnSwingsFasterWhileOnTheWallAndTheExtraSpeedDecays) {
  // AtLeast takes the larger of the current speed and the original times the factor: 8 times 1.2
  // is 9.6.
  float speed = RunSpeed::AtLeast(8, RunSpeed::kTurnFactor, 8);
  EXPECT_FLOAT_EQ(speed, 9.6f);
  EXPECT_FLOAT_EQ(RunSpeed::StepVelocityX(8, speed, -1, true), 8 - 1.8f);
  EXPECT_FLOAT_EQ(RunSpeed::StepVelocityX(8, speed, -1, false), 8 - 1.13f);
  // Each decay removes a tenth of the excess over 8: 1.6 becomes 1.44, then 1.296, then 1.1664.
  const float expected[] = {9.44f, 9.296f, 9.1664f};
  for (float e : expected) {
    speed = RunSpeed::Decay(speed, 8);
    EXPECT_NEAR(speed, e, 1e-4f);
  }
}

TEST(RunSpeed, BoostersRaiseButNeverLower) {
  EXPECT_FLOAT_EQ(RunSpeed::AtLeast(8, RunSpeed::kBoosterOnceFactor, 8), 20);
  EXPECT_FLOAT_EQ(RunSpeed::AtLeast(25, RunSpeed::kBoosterOnceFactor, 8), 25);
  // With one booster touched the floor is 1.7 times the original speed; with a count of 0 there is
  // none.
  EXPECT_FLOAT_EQ(RunSpeed::BoosterFloor(8, 8, 1), 13.6f);
  EXPECT_FLOAT_EQ(RunSpeed::BoosterFloor(15, 8, 1), 15);
  EXPECT_FLOAT_EQ(RunSpeed::BoosterFloor(8, 8, 0), 8);
  // Cut, not rounded, to one decimal: rounding would give 9.5.
  EXPECT_FLOAT_EQ(RunSpeed::Truncated(9.4699f), 9.4f);
}

class SpeedmanagerTest : public player_test::PlayerTest {};

TEST_F(SpeedmanagerTest, TheBodyIsDrivenFromRestInTheSameStepsOnTheBed) {
  Spawn();
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  Body().SetVelocity({0, 0});
  for (int k = 1; k <= 7; ++k) {
    Step();
    EXPECT_NEAR(Body().velocity().x, 1.13f * k, 1e-3f) << "step " << k;
  }
  Step();
  EXPECT_NEAR(Body().velocity().x, 8, 1e-4f);
}

TEST_F(SpeedmanagerTest, RunningIntoTheRightWallTurnsOnceAndLeavesAt96) {
  Spawn(game::PlayerBaseKind::Runner, {game::TestBed::kRightWallX - 3, 1});
  ASSERT_TRUE(StepUntil([&] { return Run().direction == -1; }, 200));
  // One decay step leaves 9.44, still inside the tolerance, but two would leave 9.296 and fail.
  EXPECT_NEAR(Run().speed, 9.6f, 0.2f);  // a step of decay may already have run
  EXPECT_TRUE(player->onWall);
  EXPECT_FLOAT_EQ(player->transform().localScale().x, -1);
  float previous = Body().velocity().x;
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_LE(std::fabs(Body().velocity().x - previous), 1.8f + 1e-3f);
    previous = Body().velocity().x;
  }
  EXPECT_EQ(Run().direction, -1) << "a wall met within 0.1 s of a turn must not turn again";
  StepUntil([&] { return !player->onWall; }, 50);
  EXPECT_FALSE(player->onWall);
}

TEST_F(SpeedmanagerTest, AGroundedTurnKeepsTheGroundContact) {
  std::vector<std::string> sounds;
  game::PlayerHooks::playPlayerSound = [&](const std::string& s) { sounds.push_back(s); };
  Spawn(game::PlayerBaseKind::Runner, {game::TestBed::kRightWallX - 3, 1});
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  // Drops what was recorded up to the landing, so the list shows just what follows.
  sounds.clear();
  ASSERT_TRUE(StepUntil([&] { return Run().direction == -1; }, 200));
  Step(5);
  EXPECT_EQ(Jump().groundedCollisionCounter, 1);
  EXPECT_TRUE(sounds.empty()) << "mirroring the character must not land it again";
}

TEST_F(SpeedmanagerTest, AGentleSlopeIsClimbedWithoutTurning) {
  Spawn(game::PlayerBaseKind::Runner, {game::TestBed::kSlopeEnd + 3, 1});
  // The character starts beyond the slope's end and has to head left to cross it; Restore sets
  // that direction but leaves the body frozen, hence the release after it.
  player->Restore({Position(), {0, 0}, 8, -1, 0});
  player->UnFreeze();
  ASSERT_TRUE(StepUntil([&] { return Position().x < game::TestBed::kSlopeStart - 0.5f; }, 200));
  EXPECT_EQ(Run().direction, -1);
  EXPECT_GT(Position().y, game::TestBed::kGroundTop + game::TestBed::kLedgeHeight);
}

TEST_F(SpeedmanagerTest, ContinuousBoostersHoldTheSpeedAndFrozenBodiesAreNotDriven) {
  Spawn();
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  Run().HitBoosterContinuous();
  Run().HitBoosterContinuous();
  // One of two boosters is still touched, so the floor of 8 times 1.7, 13.6, holds.
  Run().LeftBoosterContinuous();
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GE(Run().speed, 13.6f - 1e-4f);
  }
  Run().LeftBoosterContinuous();
  Run().HitBoosterOnce();
  EXPECT_FLOAT_EQ(Run().speed, 20);
  player->Freeze();
  Step();
  EXPECT_LT(Run().speed, 20) << "speed decays while grounded, frozen or not";
  EXPECT_EQ(Body().velocity().x, 0);
}

TEST_F(SpeedmanagerTest, TheWallSliderClingsToAWallMetInTheAir) {
  Spawn(game::PlayerBaseKind::Slider, {game::TestBed::kRightWallX - 8, 1});
  // The reference cast throws if this kind were built with another speed manager.
  auto& slider = dynamic_cast<game::SpeedmanagerSchoko&>(Run());
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  // Jump early enough that the grounded grace is over when the wall is met.
  ASSERT_TRUE(StepUntil([&] { return Position().x > game::TestBed::kRightWallX - 4; }));
  Tap();
  ASSERT_TRUE(StepUntil([&] { return slider.wallSliding; }, 100));
  // While clinging, the speed is zero and gravity is halved; landing restores gravity and sends
  // the slider left.
  EXPECT_EQ(slider.speed, 0);
  EXPECT_EQ(Body().gravityScale(), 0.5f);
  EXPECT_TRUE(player->ignoreGravity);
  ASSERT_TRUE(StepUntil([&] { return !slider.wallSliding; }, 300));
  EXPECT_EQ(slider.direction, -1) << "landing turns the slider away from the wall";
  EXPECT_EQ(Body().gravityScale(), 1);
}

}  // namespace
