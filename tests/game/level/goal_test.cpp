/*
 * Checks that the goal fires once when the player's centre sinks below the line inside the cup.
 * The fixture builds a trigger cup and counts the GoalReached event; a physics test then places a
 * player, runs the clock for two seconds and reads the count. The formula for the crossing time is
 * tested alone, without a scene.
 */
#include "game/level/goal.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "game/services/achievement.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::Goal;

// A cup whose trigger spans y in [-1, 1] with the goal line at y = 0, and a falling player.
class GoalTest : public testing_support::GameTest {
 protected:
  GoalTest() {
    engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
    SceneObject& cup = SceneObject::Create("Goal");
    cup.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
    cup.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    goal = &cup.AddComponent<Goal>();
    goal->goalReachedTransform = &SceneObject::Create("Line", &cup);
    goal->GoalReached.Subscribe([this] { ++reached; });
  }

  SceneObject& Player(Vector2 at, Vector2 velocity, const char* name = "Player") {
    SceneObject& root = SceneObject::Create(name);
    root.transform.SetPosition(at);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // With gravity off the velocity stays as given, so the moment of crossing can be worked out by
    // hand.
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    // The collider sits on a child, so what touches the cup is called "Body"; the player's name is
    // on the root above it.
    SceneObject& solid = SceneObject::Create("Body", &root);
    solid.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    return root;
  }

  Goal* goal = nullptr;
  int reached = 0;
};

TEST(GoalCrossingTest, ExtrapolatesBackToTheLine) {
  // From -0.2 at -4 units/s the line was passed 0.2 / 4 = 0.05 s earlier, hence 10 - 0.05 = 9.95.
  // With no speed there is nothing to divide by, and the given time comes back unchanged.
  EXPECT_FLOAT_EQ(Goal::CrossingTime(10.0f, 0.0f, -0.2f, -4.0f), 9.95f);
  EXPECT_FLOAT_EQ(Goal::CrossingTime(10.0f, 0.0f, 0.0f, 0.0f), 10.0f) << "resting on the line";
}

TEST_F(GoalTest, SinkingBelowTheLineFiresOnceWithTheCrossingTime) {
  auto& achievements = SceneObject::Create("A").AddComponent<game::Achievement>();
  Player({0, 2}, {0, -3});
  driver.RunSeconds(2);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(achievements.Tea_Bag_Soaker.value, 1);
  // From y = 2 at 3 units/s the centre crosses y = 0 after two thirds of a second.
  EXPECT_NEAR(goal->endTime, 2.0f / 3.0f, 0.03f);
}

TEST_F(GoalTest, TouchingAndLeavingWithoutSinkingNeverFires) {
  // The box spans y 0.35 to 0.85, so it overlaps the cup while its centre stays above the line.
  SceneObject& player = Player({-2, 0.6f}, {3, 0});  // passes through the upper half only
  driver.RunSeconds(2);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(goal->playerInCup, 0);
  EXPECT_GT(player.transform.position().x, 2);
}

TEST_F(GoalTest, OnlySolidCollidersOfThePlayerCount) {
  SceneObject& stranger = Player({0, 2}, {0, -3}, "Crate");
  SceneObject& player = Player({4, 2}, {0, 0});
  SceneObject& sensor = SceneObject::Create("Foot", &player);
  auto& foot = sensor.AddComponent<engine::BoxCollider2D>();
  foot.SetIsTrigger(true);
  // In the world this is (4, 2) + (-4, -2) = (0, 0), the middle of the cup.
  sensor.transform.SetLocalPosition({-4, -2});  // sits in the cup
  driver.RunSeconds(2);
  EXPECT_LT(stranger.transform.position().y, 0);
  EXPECT_EQ(reached, 0);
}

TEST_F(GoalTest, TwoSolidCollidersStartOneCheck) {
  SceneObject& player = Player({0, 2}, {0, -3});
  SceneObject::Create("Second", &player).AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
  driver.RunSeconds(2);
  EXPECT_EQ(reached, 1);
}

}  // namespace
