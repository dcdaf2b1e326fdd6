/*
 * Checks the delayed-call coroutines: one waits in scaled game time, one in real time and one in
 * ends of frames. Each test starts a routine on a component, advances the engine through the
 * driver or by whole frames, and reads how often the shared callback ran. The parameterised suite
 * then stops the owner in three ways while routines are pending and expects no call, even after
 * the owner returns.
 */
#include "game/core/helper.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::SceneObject;
using game::Helper;

class Owner : public engine::Component {};

class HelperTest : public testing_support::EngineTest {
 protected:
  // Declaration order matters: owner is initialised from object, so object has to come first.
  SceneObject& object = SceneObject::Create("owner");
  Owner& owner = object.AddComponent<Owner>();
  int calls = 0;
  std::function<void()> count = [this] { ++calls; };
};

TEST_F(HelperTest, DoLaterWaitsForGameTimeWhichStandsStillAtScaleZero) {
  engine::Time::SetTimeScale(0);
  owner.StartCoroutine(Helper::DoLater(count, 1));
  driver.RunSeconds(3);
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1);
  // The three seconds at scale zero counted for nothing, so 0.9 is still short of 1 and the next
  // 0.2 passes it.
  driver.RunSeconds(0.9);
  EXPECT_EQ(calls, 0);
  driver.RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  driver.RunSeconds(2);
  EXPECT_EQ(calls, 1) << "once only";
}

TEST_F(HelperTest, DoLaterRealtimeIgnoresTimeScale) {
  engine::Time::SetTimeScale(0);
  owner.StartCoroutine(Helper::DoLaterRealtime(count, 1));
  driver.RunSeconds(0.95);
  EXPECT_EQ(calls, 0);
  driver.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(HelperTest, DoAfterFrameCountsEndsOfFrames) {
  owner.StartCoroutine(Helper::DoAfterFrame(count, 0));
  // The callback has already run when StartCoroutine returns, with no frame in between.
  EXPECT_EQ(calls, 1) << "0 frames: at once";

  long long calledAt = -1;
  const long long startFrame = engine::Time::frameCount();
  owner.StartCoroutine(Helper::DoAfterFrame([&] { calledAt = engine::Time::frameCount(); }, 3));
  Frames(2);
  EXPECT_EQ(calledAt, -1);
  Frames(1);
  EXPECT_EQ(calledAt, startFrame + 3) << "at the end of the third frame";
}

enum class Stop { DisableComponent, DeactivateObject, DestroyObject };

class HelperOwnerRuleTest : public HelperTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(HelperOwnerRuleTest, RoutineDiesWithItsOwnerAndNeverResumes) {
  owner.StartCoroutine(Helper::DoLater(count, 0.5f));
  owner.StartCoroutine(Helper::DoAfterFrame(count, 3));
  // One frame leaves both routines pending, so the stop below hits them in mid-wait.
  Frames(1);
  switch (GetParam()) {
    case Stop::DisableComponent: owner.SetEnabled(false); break;
    case Stop::DeactivateObject: object.SetActive(false); break;
    case Stop::DestroyObject: SceneObject::Destroy(&object); break;
  }
  // Longer than the 0.5 second delay, so a surviving routine would have shown itself.
  driver.RunSeconds(1);
  EXPECT_EQ(calls, 0);
  // Object and owner are dangling references after destruction and must not be touched below.
  if (GetParam() == Stop::DestroyObject) return;
  object.SetActive(true);
  owner.SetEnabled(true);
  driver.RunSeconds(1);
  EXPECT_EQ(calls, 0) << "a stopped routine stays stopped when its owner comes back";
}

INSTANTIATE_TEST_SUITE_P(Stops, HelperOwnerRuleTest,
                         ::testing::Values(Stop::DisableComponent, Stop::DeactivateObject,
                                           Stop::DestroyObject));

}  // namespace
