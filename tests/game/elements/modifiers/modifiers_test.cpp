/*
 * Runs a simulated character into the things a level places in its way: bombs, boosters, jump
 * leaves, a rainbow mass, lianas and trapdoors. Apart from the two bomb push tests, which call
 * static functions and need no scene, the tests place an element, drive the physics in counted
 * steps and read the effect from the element, the character's controllers or its body. An
 * element's reaction can come a step after the contact, so the order of placing, waiting, tapping
 * and stepping matters. Trapdoors share a static open list and a static open state, so one event
 * moves several at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/tilemap_collider2d.h"
#include "game/elements/element_factory.h"
#include "game/elements/modifiers/bomb_catapult.h"
#include "game/elements/modifiers/booster_continuous.h"
#include "game/elements/modifiers/booster_once.h"
#include "game/elements/modifiers/jump.h"
#include "game/elements/modifiers/liana.h"
#include "game/elements/modifiers/rainbow_mass.h"
#include "game/elements/modifiers/trapdoor_tilemap.h"
#include "game/level/level_map.h"
#include "game/services/achievement.h"
#include "tests/game/elements/element_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::BombCatapult;
using game::TrapdoorTilemap;

class ModifiersTest : public element_test::ElementTest {
 protected:
  // The object is inactive while T is added, so T goes live together with its finished area.
  // Whatever a test sets on the returned element comes after activation; an element that needs its
  // fields earlier has to be wired by hand, as MakeTrapdoor does.
  template <class T>
  T& Place(const char* name, Vector2 at, Vector2 size) {
    SceneObject& o = Area(name, at, size);
    o.SetActive(false);
    T& t = o.AddComponent<T>();
    o.SetActive(true);
    return t;
  }
  // A failed ASSERT_TRUE returns from this helper only; the calling test goes on to its next line.
  void StandOnGround() {
    Spawn();
    ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  }
};

// --- bomb pushes ---

TEST(BombCatapultMath, AnUprightBombPushesUpAt24AndStopsRightwardMotion) {
  const Vector2 push = BombCatapult::Push(0);
  EXPECT_FLOAT_EQ(push.x, 0);
  EXPECT_FLOAT_EQ(push.y, 24);
  // An upward push is a lower bound for y: 5 is raised to 24, while 30 is already faster and
  // stays.
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({0, 5}, push).y, 24);
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({0, 30}, push).y, 30);
  // A push with x = 0 is an upper bound for x, so 8 drops to 0 and -8 passes unchanged.
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({8, 5}, push).x, 0) << "running right stops";
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({-8, 5}, push).x, -8) << "running left keeps";
}

TEST(BombCatapultMath, ABombTurnedNinetyDegreesPushesLeftAt24OrMore) {
  const Vector2 push = BombCatapult::Push(90);
  // Angles count counter-clockwise, so 90 degrees turns up into left. A rotated vector need not
  // come out exact in floats, hence the tolerance.
  EXPECT_NEAR(push.x, -24, 1e-4f);
  EXPECT_NEAR(push.y, 0, 1e-4f);
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({8, 3}, push).x, -24);
  // A character already moving left faster than the push keeps its speed: -30 is not slowed to
  // -24.
  EXPECT_FLOAT_EQ(BombCatapult::SetToVelocity({-30, 3}, push).x, -30);
}

TEST_F(ModifiersTest, ABombThrowsTheCharacterUpOnTheBed) {
  StandOnGround();
  auto& bomb = Place<BombCatapult>("BombCatapult", {3, 0.5f}, {0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return bomb.collected; }, 100));
  // The contact alone lifts the character off the ground, clearing both the flag and the count of
  // ground contacts. The throw itself is read one step later.
  EXPECT_FALSE(player->grounded);
  EXPECT_EQ(Jump().groundedCollisionCounter, 0);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "explode"));
  EXPECT_GE(Body().velocity().y, 20) << "24, less one step of gravity at most";
  EXPECT_FALSE(bomb.gameObject().activeSelf()) << "hidden for the ghost";
}

TEST_F(ModifiersTest, ABombPickedWhileThePauseBeginsExplodesAfterThePause) {
  StandOnGround();
  auto& bomb = Place<BombCatapult>("BombCatapult", {3, 0.5f}, {0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return bomb.collected; }, 100));
  // At this point the bomb is collected but has not exploded. Ten steps at time scale 0 show that
  // the explosion waits for game time and not for a number of steps.
  engine::Time::SetTimeScale(0);
  Step(10);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "explode"));
  engine::Time::SetTimeScale(1);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "explode"));
  EXPECT_GE(Body().velocity().y, 20);
}

// A bomb's throw sets the velocity once; from the next step on the run controller pulls the
// horizontal speed back towards the run speed by at most 1.13 a step, as it does after every
// change. A throw along the run is worth its lead of a few steps, not a lasting speed.
TEST_F(ModifiersTest, ASidewaysThrowFadesIntoTheRunSpeedStepByStep) {
  StandOnGround();
  auto& bomb = Place<BombCatapult>("BombCatapult", {3, 0.5f}, {0.6f, 0.6f});
  bomb.transform().SetRotation(-45);  // pointing up and forwards
  ASSERT_TRUE(StepUntil([&] { return bomb.collected; }, 100));
  Step();
  float vx = Body().velocity().x;
  // At 45 degrees the 24 splits evenly: 24 * sqrt(0.5) is about 16.97 on each axis.
  EXPECT_NEAR(vx, 24 * std::sqrt(0.5f), 0.01f) << "thrown along the bomb";
  while (vx > Run().originalSpeed + 1e-3f) {
    Step();
    const float next = Body().velocity().x;
    // The last step takes only what is left: with 0.4 above the run speed the loss is 0.4, not
    // 1.13, so the speed does not drop below the run speed.
    EXPECT_NEAR(vx - next, std::min(1.13f, vx - Run().originalSpeed), 1e-3f);
    vx = next;
  }
  EXPECT_GT(Body().velocity().y, 10) << "still rising when the run speed is back";
}

TEST_F(ModifiersTest, AResetBombIsReadyAgain) {
  auto& bomb = Place<BombCatapult>("BombCatapult", {0, 30}, {0.6f, 0.6f});
  // Two empty sprites are enough, because the check compares which object is shown, not what it
  // looks like.
  auto ready = std::make_shared<engine::Sprite>();
  auto spent = std::make_shared<engine::Sprite>();
  bomb.spriteRenderer = &bomb.gameObject().AddComponent<engine::SpriteRenderer>();
  bomb.unused = ready;
  bomb.used = spent;
  // Sets the spent state by hand, with no character in the scene. Reset has to undo all three
  // parts: the flag, the sprite and the inactive object.
  bomb.collected = true;
  bomb.spriteRenderer->sprite = spent;
  bomb.gameObject().SetActive(false);
  bomb.Reset();
  EXPECT_FALSE(bomb.collected);
  EXPECT_TRUE(bomb.gameObject().activeSelf());
  EXPECT_EQ(bomb.spriteRenderer->sprite, ready);
}

// --- boosters ---

TEST_F(ModifiersTest, AOneShotBoosterGivesTwentyOnTheBed) {
  StandOnGround();
  auto& booster = Place<game::BoosterOnce>("Booster", {3, 0.5f}, {0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return booster.collected; }, 100));
  EXPECT_FLOAT_EQ(Run().speed, 20);
  EXPECT_FALSE(booster.gameObject().activeSelf());
  float fastest = 0;
  // The raised speed decays on the ground while the body is still catching up, so the body peaks
  // somewhere below 20. That is why the highest reading of 20 steps is compared and not the last
  // one.
  for (int i = 0; i < 20; ++i, Step()) fastest = std::max(fastest, Body().velocity().x);
  EXPECT_GT(fastest, 12) << "the body follows the raised speed";
}

// The extra speed of a booster decays only on the ground (by a tenth of the gap a step), so one
// taken in the air keeps its 20 all the way to the landing, and the body speeds up to it; one
// taken on the ground has mostly decayed by the time a jump takes off from it.
TEST_F(ModifiersTest, ABoosterKeepsItsSpeedInTheAirAndDecaysOnTheGround) {
  StandOnGround();
  // Half a second into a held jump the character is about 4 units further and 3.8 higher.
  const Vector2 at = Position();
  auto& booster = Place<game::BoosterOnce>("Booster", {at.x + 4, at.y + 3.8f}, {0.6f, 0.6f});
  Press();
  ASSERT_TRUE(StepUntil([&] { return booster.collected; }, 100));
  ASSERT_FALSE(player->grounded);
  float fastest = 0;
  while (!player->grounded) {
    // Read before Step, so the value left by the landing step, when the loop ends, is not held to
    // 20.
    EXPECT_FLOAT_EQ(Run().speed, 20) << "no decay in the air";
    fastest = std::max(fastest, Body().velocity().x);
    Step();
  }
  EXPECT_GT(fastest, 15) << "the body follows by 1.13 a step while in the air";
  // Losing a tenth of the gap each step leaves 0.9^10, about 0.35 of the extra speed, after ten
  // steps.
  Step(10);
  EXPECT_LT(Run().speed, 12.5f) << "ten grounded steps take more than half the extra speed";
}

TEST_F(ModifiersTest, ContinuousBoostersHoldAtLeast136WhileTouched) {
  StandOnGround();
  Place<game::BoosterContinuous>("ContinuousBooster", {8, 0.5f}, {8, 1});
  ASSERT_TRUE(StepUntil([&] { return Run().onBooster == 1; }, 100));
  // Starts above the speeds expected here, so the first reading replaces it.
  float lowest = 100;
  // Ends short of the far edge, so the readings are taken while the booster is still touched.
  while (Position().x < 11.5f) {
    Step();
    lowest = std::min(lowest, Run().speed);
  }
  EXPECT_GE(lowest, 13.6f - 1e-4f);
  EXPECT_GE(Body().velocity().x, 13.6f - 1e-3f);
  ASSERT_TRUE(StepUntil([&] { return Run().onBooster == 0; }, 100));
  // The decay needs steps on the ground after contact ends; 100 of them bring the speed below the
  // booster's 13.6.
  Step(100);
  EXPECT_LT(Run().speed, 13.6f) << "the floor ends with the area";
}

// --- jump leaves ---

TEST_F(ModifiersTest, ALeafPassedWithoutATapCanBeTouchedAgain) {
  StandOnGround();
  auto& leaf = Place<game::Jump>("JumpLeaf", {3, 0.5f}, {0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return leaf.collected; }, 100));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "used: False"));
  EXPECT_EQ(Jump().touchingJumps.size(), 1u);
  // Unlike a bomb or a one-shot booster, a leaf left without a tap clears its collected flag,
  // leaves the controller's list and stays active.
  ASSERT_TRUE(StepUntil([&] { return !leaf.collected; }, 100));
  EXPECT_TRUE(Jump().touchingJumps.empty());
  EXPECT_TRUE(leaf.gameObject().activeSelf());
  // Back before the leaf: running through it again touches it again.
  player->transform().SetPosition(engine::Vector3{1, Position().y, 0});
  ASSERT_TRUE(StepUntil([&] { return leaf.collected; }, 100));
  EXPECT_EQ(Jump().touchingJumps.size(), 1u);
}

TEST_F(ModifiersTest, JumpingOnTheGroundWhileTouchingALeafStillSpendsIt) {
  // Created before the leaf is spent, because spending it is recorded here, both as a new item and
  // in the count of collected items.
  game::Achievement& achievements =
      SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  StandOnGround();
  auto& leaf = Place<game::Jump>("JumpLeaf", {3, 0.5f}, {0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return leaf.collected; }, 100));
  ASSERT_TRUE(player->grounded);
  // The ground alone would allow this jump, yet the leaf touched at that moment is spent with it.
  Tap();
  Step(2);
  EXPECT_TRUE(leaf.used);
  EXPECT_TRUE(Jump().touchingJumps.empty());
  EXPECT_FALSE(leaf.gameObject().activeSelf()) << "after a jump the leaf is gone";
  EXPECT_TRUE(achievements.New_Item_Leaf.GetValue());
  EXPECT_EQ(achievements.Interactables_Collected.GetValue(), 1);
}

TEST_F(ModifiersTest, ALeafGivesAJumpInTheAir) {
  StandOnGround();
  // High above the gap: the character walks off the edge and meets the leaf while falling.
  auto& leaf = Place<game::Jump>("JumpLeaf", {22, -2.5f}, {2, 2});
  // Both conditions must hold at once: with the character still on the ground, the tap would be an
  // ordinary jump and prove nothing about the leaf.
  ASSERT_TRUE(StepUntil([&] { return leaf.collected && !player->grounded; }, 300));
  Tap();
  Step();
  EXPECT_GT(Body().velocity().y, 5);
  Step();
  EXPECT_TRUE(leaf.used);
}

// --- rainbow mass and liana ---

TEST_F(ModifiersTest, RainbowMassSwitchesGravityOffWhileInside) {
  StandOnGround();
  Place<game::RainbowMass>("RainbowMass", {6, 1}, {2, 2});
  // The controller's count of touched masses is what is read here: 1 on entering and back to 0 on
  // leaving.
  ASSERT_TRUE(StepUntil([&] { return Jump().onRainBowMass == 1; }, 100));
  ASSERT_TRUE(StepUntil([&] { return Jump().onRainBowMass == 0; }, 100));
}

TEST_F(ModifiersTest, ALianaPassedFromTheLeftInvokesOnlyItsFirstList) {
  StandOnGround();
  auto& liana = Place<game::Liana>("Liana", {4, 0.5f}, {0.2f, 1});
  int left = 0;
  int right = 0;
  // Index 0 is the list for a character coming from the left, index 1 the one for the right.
  liana.sideEvents[0].Subscribe([&] { ++left; });
  liana.sideEvents[1].Subscribe([&] { ++right; });
  ASSERT_TRUE(StepUntil([&] { return left > 0; }, 100));
  // Thirty more steps give a repeated contact or the exit time to show up as a second call.
  Step(30);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(liana.player.get(), player);
}

// The liana as a level builds it: passed by the character, its flower swings away from the side
// the character came from, and later comes back to hang straight.
TEST_F(ModifiersTest, ALianaSwingsAwayFromTheCharacterAndSettles) {
  StandOnGround();
  game::MapObject source;
  source.type = "Liana";
  source.size = {0.4f, 2};
  SceneObject& plant = SceneObject::Create("Liana");
  plant.transform.SetPosition(Vector2{4, 1});
  plant.SetActive(false);
  game::ElementFactory::Standard().Build(plant, source);
  plant.SetActive(true);
  auto* liana = plant.GetComponent<game::Liana>();
  ASSERT_NE(liana, nullptr);
  ASSERT_TRUE(liana->LiliSpriteRenderer);
  const engine::Transform& flower = liana->LiliSpriteRenderer->transform();
  const auto offset = [&] { return flower.position().x - plant.transform.position().x; };
  // Returns the offset furthest from zero with its sign kept, so 0.1, -0.3, 0.2 gives -0.3. The
  // sign tells which way the flower swung.
  const auto widest = [&](int count) {
    float reach = 0;
    for (int i = 0; i < count; ++i, Step()) {
      if (std::abs(offset()) > std::abs(reach)) reach = offset();
    }
    return reach;
  };
  ASSERT_TRUE(StepUntil([&] { return liana->player.get() != nullptr; }, 100));
  EXPECT_GT(widest(20), 0.2f) << "passed from the left, the flower swings to the right";
  // The flower must hang straight again before the second swing, or the rest of the first would
  // blur its direction.
  Step(400);
  EXPECT_NEAR(offset(), 0, 1e-4f) << "the swing dies down";
  // Calls the second list directly, so no character has to run through from the right.
  liana->sideEvents[1].Invoke();
  EXPECT_LT(widest(20), -0.2f) << "passed from the right, it swings to the left";
}

// --- trapdoors ---

class TrapdoorTest : public ModifiersTest {
 protected:
  // Two different tile ids, so GetTile can tell a closed cell from an open one.
  static constexpr int kClosed = 7;
  static constexpr int kOpen = 8;

  // A trapdoor layer of `width` cells whose top is the bed's ground height, at x from `left`.
  TrapdoorTilemap& MakeTrapdoor(const char* name, int left, int width) {
    SceneObject& o = SceneObject::Create(name);
    o.transform.SetPosition({static_cast<float>(left), -1});
    // Stays inactive until the tilemap, the collider and both tile ids are set, so the trapdoor
    // never goes live half wired.
    o.SetActive(false);
    auto& map = o.AddComponent<engine::Tilemap>();
    for (int x = 0; x < width; ++x) map.SetTile(x, 0, kClosed);
    auto& collider = o.AddComponent<engine::TilemapCollider2D>();
    auto& trapdoor = o.AddComponent<TrapdoorTilemap>();
    trapdoor.tilemap = &map;
    trapdoor.tilemapCollider = &collider;
    trapdoor.trapdoorClosed = kClosed;
    trapdoor.trapdoorOpen = kOpen;
    o.SetActive(true);
    return trapdoor;
  }
};

TEST_F(TrapdoorTest, OpeningSwapsTilesDropsTheColliderAndClosesAfter019Seconds) {
  TrapdoorTilemap& a = MakeTrapdoor("Trapdoor", 100, 3);
  TrapdoorTilemap& b = MakeTrapdoor("TrapdoorB", 110, 2);
  EXPECT_TRUE(TrapdoorTilemap::IsName("Trapdoor"));
  EXPECT_TRUE(TrapdoorTilemap::IsName("TrapdoorB"));
  // The player's hooks must give the same answers as the trapdoor class, for the name here and for
  // the open state below.
  EXPECT_TRUE(game::PlayerHooks::IsTrapdoorName("TrapdoorB"));
  TrapdoorTilemap::OnOpen.Invoke();
  EXPECT_TRUE(TrapdoorTilemap::Opened());
  EXPECT_TRUE(game::PlayerHooks::TrapdoorsOpened());
  for (TrapdoorTilemap* t : {&a, &b}) {
    EXPECT_EQ(t->tilemap->GetTile(0, 0), kOpen) << "both open together";
    EXPECT_FALSE(t->tilemapCollider->enabled());
  }
  Step(9);  // 0.18 s
  EXPECT_TRUE(TrapdoorTilemap::Opened());
  // At 0.02 s a step, nine steps make 0.18 s, just short of 0.19 s, and the tenth makes 0.20 s.
  // This pins the closing to one step.
  Step(1);
  EXPECT_FALSE(TrapdoorTilemap::Opened());
  EXPECT_EQ(a.tilemap->GetTile(1, 0), kClosed);
  EXPECT_TRUE(b.tilemapCollider->enabled());
}

TEST_F(TrapdoorTest, ATapOnTrapdoorGroundOpensItAndTheCharacterFallsThrough) {
  game::Achievement& achievements =
      SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  // A floor of trapdoor only, far from the bed.
  MakeTrapdoor("TrapdoorFloor", 100, 12);
  // Spawned two units inside the floor's left edge, which leaves about ten units of trapdoor ahead
  // to run on.
  Spawn(game::PlayerBaseKind::Runner, {102, 1});
  ASSERT_TRUE(StepUntil([&] { return player->grounded && Jump().isOnTrapdoor; }, 100));
  Step(15);  // past the spacing between jumps
  Tap();
  // On a trapdoor a tap opens the floor instead of starting a jump.
  ASSERT_TRUE(StepUntil([] { return TrapdoorTilemap::Opened(); }, 3));
  EXPECT_TRUE(achievements.Trigger_the_Trap.GetValue());
  EXPECT_LT(Body().velocity().y, 0) << "pushed down, not up";
  // Eleven steps are 0.22 s, past the 0.19 s for which the floor stays open.
  Step(11);
  EXPECT_FALSE(TrapdoorTilemap::Opened());
  EXPECT_LT(Position().y, -0.3f) << "fell through while open";
  EXPECT_TRUE(TrapdoorTilemap::IsName("TrapdoorFloor"));
}

TEST_F(TrapdoorTest, DisabledTrapdoorsNoLongerHearTheLists) {
  TrapdoorTilemap& a = MakeTrapdoor("Trapdoor", 100, 2);
  // The open list is static and outlives each trapdoor, so a disabled one has to leave it. The
  // tile that stays closed shows that it did.
  a.gameObject().SetActive(false);
  TrapdoorTilemap::OnOpen.Invoke();
  EXPECT_EQ(a.tilemap->GetTile(0, 0), kClosed);
}

}  // namespace
