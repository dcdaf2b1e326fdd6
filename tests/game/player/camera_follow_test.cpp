/*
 * Tests the camera's follow arithmetic on its own and then the component in a running scene. The
 * fixture puts camera and player at the same x and y; a test moves the player, runs frames and
 * reads where the camera ended up. The position is subject to a dead zone, a height band and the
 * side boundaries, while the death shake suspends following and the dash shake offsets the stored
 * target. Time scale and the reduced motion setting change how the shakes run.
 */
#include "game/player/camera_follow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/accessibility.h"
#include "game/player/camera_rules.h"
#include "game/player/player.h"
#include "tests/support/game_fixture.h"

namespace {

using game::CameraRules;

TEST(CameraRules, TheCameraMovesOnlyWhenThePointLeavesTheDeadZone) {
  struct Case {
    float point, target;
  };
  // The zone reaches 2 to either side of 10: 12.5 pulls the camera to 12.5 - 2 = 10.5 and 7 pulls
  // it to 7 + 2 = 9, while 8 lies on the edge and moves nothing.
  for (const Case& c : {Case{11.5f, 10}, Case{12.5f, 10.5f}, Case{7, 9}, Case{8, 10}}) {
    EXPECT_FLOAT_EQ(CameraRules::DeadZone(10, c.point, 2, 10), c.target) << c.point;
  }
  EXPECT_FLOAT_EQ(CameraRules::ClampHeight(2, 4, 18.4f), 4);
  EXPECT_FLOAT_EQ(CameraRules::ClampHeight(20, 4, 18.4f), 18.4f);
  // Boundaries closer together than the view: the left rule runs last and wins.
  const float x = CameraRules::ClampLeft(CameraRules::ClampRight(5, 10, 20), 0, 20);
  // Half the width is 10: the right rule gives 10 - 10 = 0, then the left rule raises that to 0 +
  // 10 = 10.
  EXPECT_FLOAT_EQ(x, 10);
}

class CameraFollowTest : public testing_support::GameTest {
 protected:
  CameraFollowTest() {
    auto& o = engine::SceneObject::Create("Main Camera");
    o.tag = "MainCamera";
    o.transform.SetPosition({10, 5, -3});
    camera = &o.AddComponent<engine::Camera>();
    camera->orthographicSize = 5.625f;  // 20 units wide at 16:9
    follow = &o.AddComponent<game::CameraFollow>();
    auto& p = engine::SceneObject::Create("Player");
    p.transform.SetPosition({10, 5});
    player = &p.AddComponent<game::Player>();
    follow->player = p;
    follow->playerScript = player;
  }
  engine::SceneObject& Boundary(const char* tag, float x) {
    auto& b = engine::SceneObject::Create(tag);
    b.tag = tag;
    b.transform.SetPosition({x, 0});
    return b;
  }
  engine::Vector3 CameraAt() const { return follow->transform().position(); }

  engine::Camera* camera = nullptr;
  game::CameraFollow* follow = nullptr;
  game::Player* player = nullptr;
};

TEST_F(CameraFollowTest, TheViewStaysInsideTheRightBoundaryAndThePlayerPastItIsReported) {
  Boundary("CameraBoundaryRight", 100);
  follow->LookForBoundaries();
  EXPECT_FLOAT_EQ(follow->frustomWidth, 20);
  int deaths = 0;
  player->PlayerDeath.Subscribe([&] { ++deaths; });
  // The camera centre stops at 100 - 20 / 2 = 90 while the player walks on past the boundary to
  // 101.
  for (float x = 10; x <= 101; x += 1) {
    player->transform().SetPosition({x, 5});
    Frames(1);
    EXPECT_LE(CameraAt().x, 90);
  }
  // One frame at 101 in the loop plus these two make the three log entries, yet the death event
  // fires once.
  Frames(2);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Log, "Player is out of boundaries"), 3);
}

TEST_F(CameraFollowTest, MoreThanOneBoundaryOfAKindIsAnErrorAndTheFirstIsUsed) {
  Boundary("CameraBoundaryLeft", -5);
  Boundary("CameraBoundaryLeft", -50);
  Boundary("CameraBoundaryRight", 200);
  follow->LookForBoundaries();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "To many Boundaries: left-2 right-1"));
  EXPECT_EQ(follow->LeftBoundary, -5.0f);
  EXPECT_EQ(follow->RightBoundary, 200.0f);
}

TEST_F(CameraFollowTest, TheHeightBandHoldsAndResetRestoresSizeAndDepth) {
  player->transform().SetPosition({10, -3});
  Frames(1);
  EXPECT_FLOAT_EQ(CameraAt().y, 4);
  player->transform().SetPosition({10, 40});
  Frames(1);
  EXPECT_FLOAT_EQ(CameraAt().y, 18.4f);
  camera->orthographicSize = 9;
  player->transform().SetPosition({10, 5});
  // Needs no frame in between: size, depth and x are right as soon as Reset returns.
  follow->Reset();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.625f);
  EXPECT_FLOAT_EQ(CameraAt().z, -11);
  EXPECT_FLOAT_EQ(CameraAt().x, 10);
}

TEST_F(CameraFollowTest, TheDeathShakeCallsBackExactlyOnceAndHoldsTheFollow) {
  int calls = 0;
  follow->playerDeathShake([&] { ++calls; });
  const engine::Vector3 start = follow->shakeStartPos;
  player->transform().SetPosition({30, 5});
  // The frame limit turns a callback that fails to come into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 60 && calls == 0; ++i) {
    Frames(1);
    EXPECT_LE((CameraAt() - start).magnitude(), follow->shakeAmount + 1e-4f);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_LE(follow->shakeCurrentTimer, 0);
  // With the hold gone, the camera catches up until the player is at the dead zone's edge, 30 - 2
  // = 28.
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(CameraAt().x, 28) << "following resumes after the shake";
}

TEST_F(CameraFollowTest, TheDashShakeNudgesTheTargetWhileFollowingGoesOn) {
  follow->playerTeleportShake();
  Frames(1);
  const engine::Vector3 nudged = follow->targetPos;
  EXPECT_NE(nudged, (engine::Vector3{10, 5, -11})) << "offsets add up on the stored target";
  EXPECT_LE((nudged - engine::Vector3{10, 5, -11}).magnitude(),
            follow->shakeAmountTeleport + 1e-4f);
  Frames(30);
  EXPECT_LE(follow->shakeCurrentTeleportTimer, 0);
  const engine::Vector3 settled = follow->targetPos;
  Frames(5);
  EXPECT_EQ(follow->targetPos, settled) << "no more offsets once the shake is over";
}

TEST_F(CameraFollowTest, APausedGameHoldsTheShake) {
  int calls = 0;
  follow->playerDeathShake([&] { ++calls; });
  engine::Time::SetTimeScale(0);
  // At time scale zero frames still run, but the shake timer does not count down.
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(follow->shakeCurrentTimer, follow->shakeDuration);
  engine::Time::SetTimeScale(1);
}

// Under reduced motion the view holds still through the death shake, which still takes as long
// before it calls back, as the level's restart waits for it.
TEST_F(CameraFollowTest, ReducedMotionHoldsTheViewStillForTheShakesTime) {
  const auto framesUntilCalled = [&] {
    int calls = 0, frames = 0;
    follow->playerDeathShake([&] { ++calls; });
    const engine::Vector3 start = follow->shakeStartPos;
    float furthest = 0;
    while (calls == 0 && frames < 120) {
      Frames(1);
      ++frames;
      furthest = std::max(furthest, (CameraAt() - start).magnitude());
    }
    return std::pair{frames, furthest};
  };
  // The full-motion run goes first and gives the frame count that the reduced one has to match.
  const auto [full, fullMoved] = framesUntilCalled();
  game::Accessibility::SetReducedMotion(true);
  const auto [reduced, reducedMoved] = framesUntilCalled();
  EXPECT_EQ(reduced, full);
  EXPECT_GT(fullMoved, 0);
  EXPECT_EQ(reducedMoved, 0);
  follow->playerTeleportShake();
  const engine::Vector3 before = follow->targetPos;
  Frames(1);
  EXPECT_EQ(follow->targetPos, before) << "no dash shake either";
}

}  // namespace
