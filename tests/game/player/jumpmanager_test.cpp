/*
 * Tests jumping from the timing formulas up to whole characters on a physics test bed. Character
 * tests spawn a kind of player, wait until it is grounded, press and step at 0.02 s, then compare
 * the body's speed and the controller's timestamps. A press is buffered, so a tap made shortly
 * before landing or too soon after a jump can still lead to one. Because jumps are spaced 0.2 s
 * apart, several tests step a while before tapping. The last tests put a button on screen to
 * separate taps meant for it from jumps.
 */
#include "game/player/jumpmanager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/rect_transform.h"
#include "game/player/jump_timing.h"
#include "game/player/jumpmanager_dash.h"
#include "game/player/speedmanager_schoko.h"
#include "tests/game/player/player_fixture.h"

namespace {

using game::JumpTiming;

// All three times are points on one clock in seconds, not durations.
struct TapCase {
  float now, tap, lastJump;
  bool usable;
};

TEST(JumpTiming, ATapIsUsableWithinTheBufferAndAfterTheLeastTimeBetweenJumps) {
  const TapCase cases[] = {
      {10, 9.5f, 0, true},      // 0.5 s old
      {10, 8.5f, 0, false},     // 1.5 s old: past the 1 s buffer
      {10, 9.9f, 9.9f, false},  // 0.1 s after a jump
      {10, 9.9f, 9.75f, true},  // 0.25 s after a jump
      {10, JumpTiming::kNone, 0, false},
  };
  for (const auto& c : cases) {
    // The spacing counts from now, not from the tap: in the fourth case the tap came 0.15 s after
    // the jump, less than 0.2 s, yet it is usable because now is 0.25 s after it.
    EXPECT_EQ(JumpTiming::TapUsable(c.now, c.tap, c.lastJump, 1, 0.2f), c.usable)
        << "tap at " << c.tap << ", jump at " << c.lastJump;
  }
}

TEST(JumpTiming, FallsAreHeavierAndLiftedRisesAreCutShort) {
  const float g = -9.81f, dt = 0.02f;
  // Falling at -1 gives -1 - 9.81 x 2.5 x 0.02 = -1.4905; a lifted rise at 5 loses 0.3924, and
  // speed zero counts as neither.
  EXPECT_FLOAT_EQ(JumpTiming::ExtraGravity(-1, g, 2.5f, 2, dt, false), -1 + g * 2.5f * dt);
  EXPECT_FLOAT_EQ(JumpTiming::ExtraGravity(5, g, 2.5f, 2, dt, true), 5 + g * 2 * dt);
  EXPECT_FLOAT_EQ(JumpTiming::ExtraGravity(5, g, 2.5f, 2, dt, false), 5);
  EXPECT_FLOAT_EQ(JumpTiming::ExtraGravity(0, g, 2.5f, 2, dt, true), 0);
  EXPECT_FLOAT_EQ(JumpTiming::CapFall(-12, 10, false, -9.81f), -10);
  EXPECT_FLOAT_EQ(JumpTiming::CapFall(-9, 10, false, -9.81f), -9);
  EXPECT_FLOAT_EQ(JumpTiming::CapFall(-14, 10, true, -20), -14) << "open trapdoors allow -g3";
  // Ground found at 2 gives a height 0.02 above it; -1 means no usable ground, as for 6.
  EXPECT_FLOAT_EQ(JumpTiming::GroundHeight(true, 2), 2.02f);
  EXPECT_EQ(JumpTiming::GroundHeight(true, 6), -1);
  EXPECT_EQ(JumpTiming::GroundHeight(false, 0), -1);
}

class JumpmanagerTest : public player_test::PlayerTest {
 protected:
  void Grounded() {
    // A failed ASSERT leaves just this helper, so the calling test goes on.
    ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  }
  // Lifts the standing character to `height` at rest and returns the steps until it lands.
  int DropFrom(float height) {
    Body().MovePosition({-8, height});
    Body().SetVelocity({0, 0});
    int count = 0;
    // Waits out the grace during which the character still counts as grounded, so the count begins
    // after it has started to fall.
    StepUntil([&] { return !player->grounded; }, 50);
    while (!player->grounded && count < 500) {
      Step();
      ++count;
    }
    return count;
  }
};

TEST_F(JumpmanagerTest, ATapBeforeLandingJumpsOnTheLandingFrameOnlyWithinTheBuffer) {
  Spawn();
  // Raised above the 20 units to which the test lifts the body.
  player->playerDeathHeight = 100;
  Grounded();
  const int fall = DropFrom(20);
  ASSERT_GT(fall, 80) << "the drop must last longer than 1.5 s";
  Grounded();

  for (const auto& [secondsEarly, jumps] : {std::pair{0.5f, true}, std::pair{1.5f, false}}) {
    Body().MovePosition({-8, 20});
    Body().SetVelocity({0, 0});
    StepUntil([&] { return !player->grounded; }, 50);
    // `fall` counts from the end of the grounded grace, as this loop does.
    const int tapAt = fall - static_cast<int>(secondsEarly / 0.02f + 0.5f);
    // Tap takes a step of its own, so the press lands on step tapAt: 25 steps before landing for
    // 0.5 s, 75 for 1.5 s.
    Step(tapAt - 1);
    Tap();
    ASSERT_FALSE(player->grounded);
    ASSERT_TRUE(StepUntil([&] { return player->grounded; }, 200));
    Step();  // the landing shows after the step that landed; the next one jumps
    if (jumps) {
      EXPECT_FLOAT_EQ(Body().velocity().y, JumpSpeedAfterItsStep()) << "jump on landing";
    } else {
      EXPECT_LT(Body().velocity().y, JumpSpeedAfterItsStep()) << "a 1.5 s old tap is gone";
    }
    // Lets a jump clear the ground first; otherwise the wait below could end at once while the
    // character still counts as grounded.
    Step(30);
    Grounded();
  }
}

TEST_F(JumpmanagerTest, RunningOffAnEdgeLeavesAShortGraceToJump) {
  for (const auto& [stepsAfterExit, jumps] : {std::pair{7, true}, std::pair{12, false}}) {
    SCOPED_TRACE(stepsAfterExit);
    Spawn(game::PlayerBaseKind::Runner, {game::TestBed::kGapStart - 4, 1});
    Grounded();
    // The contact counter drops to zero at the edge itself, while grounded stays true for the
    // grace.
    ASSERT_TRUE(StepUntil([&] { return Jump().groundedCollisionCounter == 0; }));
    const float exit = Jump().timeLastGroundendExit;
    Step(stepsAfterExit);
    Tap();  // goes down (stepsAfterExit + 1) x 0.02 s after the exit: 0.16 s or 0.26 s
    EXPECT_EQ(Body().velocity().y == JumpSpeedAfterItsStep(), jumps);
    EXPECT_EQ(Jump().timeLastValidJump > exit, jumps);
    engine::SceneObject::DestroyImmediate(&player->gameObject());
  }
}

TEST_F(JumpmanagerTest, ASecondTapSoonAfterAJumpStaysBufferedUntilTheLeastTimeHasPassed) {
  Spawn();
  Grounded();
  Step(15);  // jumps are 0.2 s apart, counted from the start of the game as well
  Tap();
  const float first = Jump().timeLastValidJump;
  ASSERT_FLOAT_EQ(Body().velocity().y, JumpSpeedAfterItsStep());
  Step(3);
  Tap();  // 0.1 s after the jump, still within the grounded grace
  EXPECT_FLOAT_EQ(Jump().timeLastValidJump, first) << "no second jump within 0.2 s";
  EXPECT_NE(Jump().timeLastMousePress, JumpTiming::kNone) << "the tap stays buffered";
  // No further press is made: the buffered tap itself has to start this jump.
  ASSERT_TRUE(StepUntil([&] { return Jump().timeLastValidJump != first; }, 10));
  EXPECT_GT(Jump().timeLastValidJump - first, 0.2f - 1e-4f);
  // Cleared on use, so one tap cannot start two jumps.
  EXPECT_EQ(Jump().timeLastMousePress, JumpTiming::kNone);
}

TEST_F(JumpmanagerTest, TheIceRunnerTurnsItsLandingIntoRunSpeed) {
  Spawn(game::PlayerBaseKind::Icer);
  player->playerDeathHeight = 100;
  Grounded();
  DropFrom(8);
  // Run speed 8 and landing speed combine like the sides of a right triangle: with 9 downward,
  // sqrt(64 + 81) is about 12.04, hence the limit of 12 below.
  const float expected = std::sqrt(8 * 8 + Jump().lastVelocityY * Jump().lastVelocityY);
  EXPECT_LT(Jump().lastVelocityY, -9);
  EXPECT_NEAR(Run().speed, expected, 0.5f) << "a grounded step of decay may have run";
  EXPECT_GT(Run().speed, 12);
}

TEST_F(JumpmanagerTest, LiftingTheFingerWhileRisingGivesALowerJump) {
  Spawn();
  Grounded();
  Step(15);
  auto peak = [&](int holdSteps) {
    Press();
    Step(holdSteps);
    Release();
    float top = Position().y;
    // The condition is evaluated step by step, so it also records the highest point until the body
    // turns downward.
    StepUntil([&] {
      top = std::max(top, Position().y);
      return Body().velocity().y < 0;
    });
    StepUntil([&] { return player->grounded; });
    Step(15);
    return top;
  };
  const float held = peak(40);
  const float tapped = peak(1);
  EXPECT_GT(held, tapped + 1);
}

TEST_F(JumpmanagerTest, RainbowMassHalvesTheRiseAndTheLastExitDoublesIt) {
  Spawn();
  Grounded();
  Body().SetVelocity({8, 6});
  Jump().HitRainBowMass();
  // Areas are counted: the second entry does not halve again, or the speed would be 1.5 instead of
  // 3.
  Jump().HitRainBowMass();
  EXPECT_EQ(Body().gravityScale(), 0);
  EXPECT_FLOAT_EQ(Body().velocity().y, 3);
  Jump().LeftRainBowMass();
  EXPECT_EQ(Body().gravityScale(), 0) << "still inside the second area";
  Jump().LeftRainBowMass();
  EXPECT_EQ(Body().gravityScale(), 1);
  EXPECT_FLOAT_EQ(Body().velocity().y, 6);
  Jump().LeftRainBowMass();
  EXPECT_EQ(Jump().onRainBowMass, 0) << "an unmatched exit never counts below zero";
}

TEST_F(JumpmanagerTest, TheWallSliderJumpsOffTheWallWithExtraSpeed) {
  Spawn(game::PlayerBaseKind::Slider, {game::TestBed::kRightWallX - 8, 1});
  auto& slider = dynamic_cast<game::SpeedmanagerSchoko&>(Run());
  Grounded();
  ASSERT_TRUE(StepUntil([&] { return Position().x > game::TestBed::kRightWallX - 4; }));
  // Jumps about four units before the wall so that the slider meets it in the air.
  Tap();
  ASSERT_TRUE(StepUntil([&] { return slider.wallSliding; }, 100));
  Step(10);  // the least time between jumps
  Tap();
  EXPECT_FALSE(slider.wallSliding);
  EXPECT_EQ(slider.direction, -1);
  EXPECT_GE(slider.speed, 1.35f * slider.originalSpeed - 0.2f);
  EXPECT_FLOAT_EQ(Body().velocity().y, JumpSpeedAfterItsStep());
}

// Reads the body's velocity in the physics step, after the jump controller's own step.
class FallProbe : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  // Downward speed as a positive number, so larger means faster.
  float fastestFall = 0;

 protected:
  void FixedUpdate() override {
    if (body) fastestFall = std::max(fastestFall, -body->velocity().y);
  }
};

TEST_F(JumpmanagerTest, TheFallSpeedIsCappedEveryPhysicsStep) {
  Spawn();
  player->playerDeathHeight = 100;
  auto& probe = engine::SceneObject::Create("probe").AddComponent<FallProbe>();
  probe.body = player->rigidbody;
  Grounded();
  DropFrom(20);
  // Shows that the drop came near the cap; a slow fall would pass the next check without testing
  // it.
  EXPECT_GT(probe.fastestFall, 9.9f);
  EXPECT_LE(probe.fastestFall, Jump().maxFallingSpeed);
}

TEST_F(JumpmanagerTest, TheDashStaysOffWithAWallWithinItsReach) {
  for (const auto& [gap, dashes] : {std::pair{2.5f, false}, std::pair{3.5f, true}}) {
    SCOPED_TRACE(gap);
    Spawn(game::PlayerBaseKind::Dasher);
    auto& dash = dynamic_cast<game::JumpmanagerDash&>(Jump());
    int dashEvents = 0;
    dash.OnDash.Subscribe([&] { ++dashEvents; });
    Grounded();
    // Hold the dasher still in the air with its front `gap` units from the right wall.
    const float x = game::TestBed::kRightWallX - game::PlayerTemplates::kBodyWidth / 2 - gap;
    player->Freeze();
    Body().MovePosition({x, 4});
    Step(35);  // the ground grace and the dash's 0.6 s off the ground run out
    ASSERT_FALSE(player->grounded);
    Tap();
    EXPECT_EQ(dash.dashCounter, dashes ? 1 : 0);
    EXPECT_NEAR(Position().x, dashes ? x + dash.dashDistance : x, 1e-3f);
    EXPECT_EQ(dashEvents, dashes ? 1 : 0);
    // Looks through the root objects of the engine's scenes and skips those already marked for
    // destruction, which can still be listed.
    const auto flashes = [] {
      int n = 0;
      for (const auto& scene : engine::Engine::Current().scenes) {
        for (auto* root : scene->GetRootGameObjects()) {
          n += root->name == "TeleportParticle" && !root->isBeingDestroyed() ? 1 : 0;
        }
      }
      return n;
    };
    EXPECT_EQ(flashes(), dashes ? 2 : 0) << "a flash at each end of the dash";
    // 55 steps are 1.1 s, a little over the time the flashes may last.
    Step(55);
    EXPECT_EQ(flashes(), 0) << "the flashes are gone after a second";
    engine::SceneObject::DestroyImmediate(&player->gameObject());
  }
}

// The jump controller with an interface button over the lower-left corner of the screen.
class JumpOverInterfaceTest : public JumpmanagerTest {
 protected:
  JumpOverInterfaceTest() {
    input.SetScreenSize(2560, 1440);
    engine->AddSystem(
        std::make_unique<engine::EventSystem>(std::make_unique<engine::InputPointerSource>()));
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& button = engine::SceneObject::Create("Button", &canvas);
    auto& rect = button.AddComponent<engine::RectTransform>();
    // A 400 by 400 square centred on (200, 200) covers 0 to 400 both ways: (100, 100) hits it,
    // (1500, 900) does not.
    rect.SetAnchors({0, 0}, {400, 400});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {200, 200};
    button.AddComponent<engine::Image>();
  }
};

TEST_F(JumpOverInterfaceTest, ATapOnTheInterfaceNeitherBuffersNorCountsAsTheFingerUp) {
  Spawn();
  Grounded();
  Step(15);
  input.InjectPointerDown({100, 100});
  Step();
  // Taken with the finger down on the button; a release that counted would move this time forward.
  const float up = Jump().timeLastNoMousePress;
  EXPECT_EQ(Jump().timeLastMousePress, JumpTiming::kNone);
  input.InjectPointerUp({100, 100});
  Step();
  EXPECT_FLOAT_EQ(Jump().timeLastNoMousePress, up) << "a release over the interface is no lift";
  EXPECT_NE(Body().velocity().y, JumpSpeedAfterItsStep());

  input.InjectPointerDown({1500, 900});
  Step();
  EXPECT_FLOAT_EQ(Body().velocity().y, JumpSpeedAfterItsStep()) << "the same tap beside it jumps";
}

// A press on the interface while the game stands still (the pause menu's resume button) comes
// before any physics step could read it; the steps after the pause must not take it for a tap.
TEST_F(JumpOverInterfaceTest, APressOnTheInterfaceDuringAPauseIsNoTapAfterIt) {
  Spawn();
  Grounded();
  Step(15);
  engine::Time::SetTimeScale(0);
  input.InjectPointerDown({100, 100});
  Step();
  input.InjectPointerUp({100, 100});
  Step();
  // Leaves the button before time resumes, so the pointer's position no longer tells that the
  // press was made there.
  input.InjectPointerMove({1500, 900});
  Step();
  engine::Time::SetTimeScale(1);
  Step(3);
  EXPECT_EQ(Jump().timeLastMousePress, JumpTiming::kNone) << "the press was for the button";
  EXPECT_LT(Body().velocity().y, 1) << "no jump";
}

}  // namespace
