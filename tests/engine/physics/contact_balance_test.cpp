/*
 * Checks that contact callbacks stay balanced: however a trigger contact ends, each side that got
 * one enter gets one exit. The parameterised test overlaps a ball with a trigger zone, ends the
 * contact in one of several ways, then runs more frames and compares the logged counts with the
 * contacts the physics system still holds. The other tests cover several colliders on one body,
 * callbacks passed up to a parent's rigidbody, and a contact ended from inside its own enter
 * callback. The logs are attached before the first frames, so that they see the contact begin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::SceneObject;
using physics_test::PhysicsTest;

struct EndCase {
  // Becomes part of the generated test name, so it must be unique and free of spaces and
  // punctuation.
  const char* name;
  // What ends the contact; `zone` is the trigger, `ball` the body inside it.
  std::function<void(SceneObject& zone, SceneObject& ball)> end;
  bool zoneSurvives;
  bool ballSurvives;
};

class ContactBalanceTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactBalanceTest, EveryEnterGetsExactlyOneExit) {
  // Both boxes are centred on the origin, so they overlap from the first step without having to
  // move.
  auto& zone = Box("zone", {0, 0}, {4, 4}, true);
  auto& ball = Box("ball", {0, 0}, {1, 1});
  zone.AddComponent<physics_test::ContactLog>(counts);
  ball.AddComponent<physics_test::ContactLog>(counts);
  // Zero gravity keeps the ball inside the zone, so the contact ends only through the case's own
  // action.
  Body(ball, 0);
  Frames(3);
  // Without a first enter, the exit checks below would say nothing about balance, so the test
  // stops here if it is missing.
  ASSERT_EQ(Count("zone/enter:ball"), 1);
  ASSERT_EQ(Count("ball/enter:zone"), 1);

  GetParam().end(zone, ball);
  // Several frames let deferred changes such as Destroy take effect, and would also show a second
  // exit if one were sent.
  Frames(5);
  EXPECT_EQ(Count("zone/exit:ball"), 1);
  EXPECT_EQ(Count("ball/exit:zone"), 1);
  // Hits not yet followed by a leave are solid contacts still open. Only a zone turned solid can
  // have them; in the other cases this is 0 - 0, so the system must hold no contact at all.
  const int solidContacts = Count("ball/hit:zone") - Count("ball/leave:zone");
  EXPECT_EQ(engine->GetSystem<engine::PhysicsSystem>()->Contacts().LiveContactCount(),
            solidContacts);
  // Ending the contact must not start it again, so the enters stay at one.
  EXPECT_EQ(Count("zone/enter:ball"), 1);
  EXPECT_EQ(Count("ball/enter:zone"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactBalanceTest,
    ::testing::Values(
        EndCase{"BallDestroyed", [](SceneObject&, SceneObject& b) { SceneObject::Destroy(&b); },
                true, false},
        EndCase{"ZoneDestroyedNow",
                [](SceneObject& z, SceneObject&) { SceneObject::DestroyImmediate(&z); }, false,
                true},
        EndCase{"BallColliderDisabled",
                [](SceneObject&, SceneObject& b) {
                  b.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
                },
                true, true},
        EndCase{"BallColliderRemoved",
                [](SceneObject&, SceneObject& b) {
                  // Only the collider is destroyed; the ball and its log stay behind to receive
                  // the exit.
                  SceneObject::Destroy(b.GetComponent<engine::BoxCollider2D>());
                },
                true, true},
        EndCase{"ZoneDeactivated", [](SceneObject& z, SceneObject&) { z.SetActive(false); }, true,
                true},
        EndCase{"BallBodyDisabled",
                [](SceneObject&, SceneObject& b) {
                  // Its collider falls back to a static body, which cannot touch a static zone.
                  b.GetComponent<engine::Rigidbody2D>()->SetEnabled(false);
                },
                true, true},
        EndCase{"BallMovedAway",
                [](SceneObject&, SceneObject& b) {
                  b.transform.SetPosition({50, 0});
                },
                true, true},
        EndCase{"ZoneBecomesSolid",
                [](SceneObject& z, SceneObject&) {
                  // Rebuilt fixtures end the trigger contact; the solid overlap that follows is a
                  // collision, not a trigger.
                  z.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(false);
                  EXPECT_EQ(z.GetComponent<engine::BoxCollider2D>()->isTrigger(), false);
                },
                true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Triggers are counted per collider, not per body: ball and foot share one rigidbody, yet the zone
// hears an enter and an exit for each.
TEST_F(PhysicsTest, TwoCollidersOfOneBodyEachEnterAndExit) {
  auto& zone = Box("zone", {0, 0}, {4, 4}, true);
  zone.AddComponent<physics_test::ContactLog>(counts);
  auto& ball = Box("ball", {0, 0}, {1, 1});
  Body(ball, 0);
  auto& foot = Box("foot", {0, 0}, {0.5f, 0.5f});
  foot.SetParent(&ball, false);
  Frames(3);
  EXPECT_EQ(Count("zone/enter:ball"), 1);
  EXPECT_EQ(Count("zone/enter:foot"), 1);
  // Foot is a child of ball, so this one call has to produce both exits.
  SceneObject::Destroy(&ball);
  Frames(2);
  EXPECT_EQ(Count("zone/exit:ball"), 1);
  EXPECT_EQ(Count("zone/exit:foot"), 1);
}

TEST_F(PhysicsTest, CallbacksReachTheRigidbodyObjectOfAChildCollider) {
  auto& zone = Box("zone", {0, 0}, {4, 4}, true);
  auto& player = SceneObject::Create("player");
  // The player has no collider of its own; what it logs comes from the sensor below it, whose own
  // log must get the same events.
  player.AddComponent<physics_test::ContactLog>(counts);
  Body(player, 0);
  auto& sensor = Box("sensor", {0, 0}, {0.5f, 0.5f}, true);
  sensor.SetParent(&player, false);
  sensor.AddComponent<physics_test::ContactLog>(counts);
  Frames(3);
  EXPECT_EQ(Count("player/enter:zone"), 1);
  EXPECT_EQ(Count("sensor/enter:zone"), 1);
  zone.SetActive(false);
  EXPECT_EQ(Count("player/exit:zone"), 1);  // at once, while the zone still exists
  EXPECT_EQ(Count("sensor/exit:zone"), 1);
}

// A callback that destroys what it touched must not break the exits still to come.
class Collector : public engine::Component {
 protected:
  // The other object may still be waiting for its own enter when this switches it off; the test
  // below expects it to get that enter and then the exit.
  void OnTriggerEnter2D(engine::Collider2D& other) override { other.gameObject().SetActive(false); }
};

TEST_F(PhysicsTest, DeactivatingTheOtherInsideEnterStillBalances) {
  auto& zone = Box("zone", {0, 0}, {4, 4}, true);
  zone.AddComponent<Collector>();
  auto& coin = Box("coin", {0, 0}, {1, 1});
  coin.AddComponent<physics_test::ContactLog>(counts);
  Body(coin, 0);
  Frames(3);
  EXPECT_EQ(Count("coin/enter:zone"), 1);
  EXPECT_EQ(Count("coin/exit:zone"), 1);
  // A contact ended during its own enter must not be left behind in the system's count.
  EXPECT_EQ(engine->GetSystem<engine::PhysicsSystem>()->Contacts().LiveContactCount(), 0);
}

}  // namespace
