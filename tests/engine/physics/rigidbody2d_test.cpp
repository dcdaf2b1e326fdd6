#include "engine/physics/rigidbody2d.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Vector2;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, DynamicBodyFallsExactlyAsABareBox2DWorld) {
  auto& ball = Box("ball", {0, 10}, {1, 1});
  Body(ball);
  Frames(60);
  const int steps = static_cast<int>(engine::Time::fixedTimeAsDouble() / 0.02 + 0.5);
  ASSERT_EQ(steps, 50);

  b2World world({0, -9.81f});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(0, 10);
  def.angularDamping = 0.05f;
  b2Body* reference = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(0.5f, 0.5f);
  reference->CreateFixture(&shape, 1);
  for (int i = 0; i < steps; ++i) world.Step(0.02f, 8, 3);

  EXPECT_FLOAT_EQ(ball.transform.position().y, reference->GetPosition().y);
  EXPECT_FLOAT_EQ(ball.GetComponent<engine::Rigidbody2D>()->velocity().y,
                  reference->GetLinearVelocity().y);
  // Semi-implicit Euler: after one second v = g t exactly, y a little below 10 - g t^2 / 2.
  EXPECT_NEAR(reference->GetLinearVelocity().y, -9.81f, 1e-4f);
}

TEST_F(PhysicsTest, GravityScaleAndProjectGravityBothApply) {
  auto& light = Box("light", {0, 0}, {1, 1});
  auto& heavy = Box("heavy", {5, 0}, {1, 1});
  Body(light, 0.5f);
  Body(heavy, 2);
  engine->GetSystem<engine::PhysicsSystem>()->SetGravity({0, -20});
  Frames(30);
  const float vl = light.GetComponent<engine::Rigidbody2D>()->velocity().y;
  const float vh = heavy.GetComponent<engine::Rigidbody2D>()->velocity().y;
  EXPECT_NEAR(vh / vl, 4.0f, 1e-4f);
  EXPECT_NEAR(vl, -20 * 0.5f * 0.5f, 1e-3f);  // 25 steps = 0.5 s
}

TEST_F(PhysicsTest, BodySetStaticStopsAndKeepsItsPosition) {
  auto& ball = Box("ball", {0, 10}, {1, 1});
  auto& rb = Body(ball);
  Frames(20);
  ASSERT_LT(rb.velocity().y, -1);
  rb.SetBodyType(engine::RigidbodyType2D::Static);
  const engine::Vector3 frozenAt = ball.transform.position();
  Frames(30);
  EXPECT_EQ(ball.transform.position(), frozenAt);
  EXPECT_EQ(rb.velocity(), Vector2{});
  rb.SetVelocity({3, 3});  // ignored while static
  Frames(5);
  EXPECT_EQ(ball.transform.position(), frozenAt);

  rb.SetBodyType(engine::RigidbodyType2D::Dynamic);
  Frames(10);
  EXPECT_LT(ball.transform.position().y, frozenAt.y);
  EXPECT_FLOAT_EQ(ball.transform.position().x, frozenAt.x);
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndIgnoresGravity) {
  auto& lift = Box("lift", {0, 0}, {2, 0.5f});
  auto& rb = Body(lift);
  rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb.SetVelocity({0, 1});
  Frames(60);  // 50 steps
  EXPECT_NEAR(lift.transform.position().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  auto& ball = Box("ball", {0, 0}, {1, 1});
  auto& rb = Body(ball, 0);
  Frames(2);
  ball.transform.SetPosition({7, 3, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(rb.position().x, 7);
  EXPECT_FLOAT_EQ(rb.position().y, 3);
}

TEST_F(PhysicsTest, BodyLandsOnGroundAndSeesTheGroundNormal) {
  auto& ground = Box("ground", {0, 0}, {20, 1});
  auto& ball = Box("ball", {0, 2}, {1, 1});
  ground.AddComponent<physics_test::ContactLog>(counts);
  auto& log = ball.AddComponent<physics_test::ContactLog>(counts);
  auto& rb = Body(ball);
  Frames(90);
  EXPECT_EQ(Count("ball/hit:ground"), 1);
  EXPECT_EQ(Count("ground/hit:ball"), 1);
  EXPECT_NEAR(log.lastNormal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(ball.transform.position().y, 1.0f, 0.02f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-3f);

  rb.SetVelocity({0, 8});
  Frames(10);
  EXPECT_EQ(Count("ball/leave:ground"), 1);
  EXPECT_EQ(Count("ground/leave:ball"), 1);
}

TEST_F(PhysicsTest, ColliderOnAChildRidesTheParentBody) {
  auto& player = engine::SceneObject::Create("player");
  player.transform.SetPosition({0, 5});
  auto& rb = Body(player);
  auto& foot = Box("foot", {0, 0}, {0.5f, 0.5f});
  foot.SetParent(&player, false);
  foot.transform.SetLocalPosition({0, -1});
  auto& box = *foot.GetComponent<engine::BoxCollider2D>();
  Frames(2);  // the first fixed step moves it onto the parent's body
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  Frames(20);
  const engine::Rect b = box.bounds();
  EXPECT_NEAR(b.y + b.height / 2, player.transform.position().y - 1, 1e-3f);

  // While the body falls, its collider still follows what changes below the body or in its
  // scale, in the next step.
  auto below = [&] {
    const engine::Rect r = box.bounds();
    return player.transform.position().y - (r.y + r.height / 2);
  };
  foot.transform.SetLocalPosition({0, -2});
  Frames(2);
  EXPECT_NEAR(below(), 2, 1e-3f) << "the child moved on the body";
  player.transform.SetLocalScale({1, 0.5f, 1});
  Frames(2);
  EXPECT_NEAR(below(), 1, 1e-3f) << "the body's object scaled";
  EXPECT_NEAR(box.bounds().height, 0.25f, 0.05f);
}

// A static collider keeps what it found while nothing above it changes, and after a second of
// that it rests (is not synced at all); every kind of change up its chain (a moved or scaled
// ancestor, a new parent, a rigidbody appearing above) must still reach its body before the
// next step, whether it was resting or not.
TEST_F(PhysicsTest, StaticColliderFollowsEveryChangeUpItsChain) {
  auto& holder = engine::SceneObject::Create("holder");
  auto& group = engine::SceneObject::Create("group", &holder);
  auto& coin = Box("coin", {0, 0}, {1, 1}, true);
  coin.SetParent(&group, false);
  auto& box = *coin.GetComponent<engine::BoxCollider2D>();
  auto centre = [&] {
    const engine::Rect b = box.bounds();
    return Vector2(b.x + b.width / 2, b.y + b.height / 2);
  };
  Frames(3);
  EXPECT_NEAR(centre().x, 0, 1e-4f);

  holder.transform.SetLocalPosition({4, 0, 0});
  Frames(2);
  ASSERT_FALSE(box.IsResting());
  Frames(60);
  ASSERT_TRUE(box.IsResting());
  EXPECT_NEAR(centre().x, 4, 1e-4f) << "a grandparent moved";

  group.transform.SetLocalScale({3, 1, 1});
  Frames(2);
  Frames(60);
  holder.transform.SetLocalPosition({4, 0, 0});  // the same value, still a change
  EXPECT_FALSE(box.IsResting());
  EXPECT_NEAR(box.bounds().width, 3, 0.05f) << "a parent scaled";  // plus the polygon skin

  auto& other = engine::SceneObject::Create("other");
  other.transform.SetPosition({-5, 2});
  coin.SetParent(&other, false);
  coin.transform.SetLocalPosition({0, 0, 0});
  Frames(2);
  EXPECT_NEAR(centre().x, -5, 1e-4f);
  Frames(60);
  EXPECT_NEAR(centre().x, -5, 1e-4f) << "a new parent";
  EXPECT_NEAR(box.bounds().width, 1, 0.05f);

  auto& rb = Body(other, 0);
  Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), &rb) << "a rigidbody above it now carries it";
  rb.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_NEAR(centre().x, -5, 1e-4f);
}

// Only rigidbodies above a collider decide what carries it: one that comes and goes elsewhere
// (a falling drop switched on and off) leaves a resting collider resting, while a disabled one
// in between, once destroyed, hands the collider to the rigidbody further up.
TEST_F(PhysicsTest, RigidbodiesElsewhereLeaveARestingColliderAlone) {
  auto& coin = Box("coin", {0, 0}, {1, 1}, true);
  auto& box = *coin.GetComponent<engine::BoxCollider2D>();
  auto& drop = Box("drop", {5, 5}, {1, 1});
  auto& dropBody = Body(drop);
  Frames(60);
  ASSERT_TRUE(box.IsResting());
  dropBody.SetEnabled(false);
  Frames(1);
  dropBody.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(box.IsResting());

  auto& cart = engine::SceneObject::Create("cart");
  auto& cartBody = Body(cart, 0);
  auto& seat = engine::SceneObject::Create("seat", &cart);
  auto& blocker = Body(seat, 0);
  blocker.SetEnabled(false);
  auto& rider = Box("rider", {0, 0}, {1, 1}, true);
  rider.SetParent(&seat, false);
  Frames(2);
  auto& riderBox = *rider.GetComponent<engine::BoxCollider2D>();
  ASSERT_EQ(riderBox.attachedRigidbody(), nullptr) << "the disabled rigidbody is the nearest";
  engine::SceneObject::Destroy(&blocker);
  Frames(2);
  EXPECT_EQ(riderBox.attachedRigidbody(), &cartBody);
}

// Sees, when it is switched off, how many bodies the world still holds.
class BodyCountProbe : public engine::Component {
 public:
  int* seen = nullptr;

 protected:
  void OnDisable() override { *seen = engine::PhysicsSystem::Find()->World().GetBodyCount(); }
};

// A collider whose body is switched off falls back to a static body of its own; when the whole
// tree goes, it must not: a level's teardown would build a body per collider only to destroy it.
TEST_F(PhysicsTest, AColliderGoingWithItsTreeDoesNotFallBackToABodyOfItsOwn) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
    auto& level = engine::SceneObject::Create("level");
    auto& saw = engine::SceneObject::Create("saw");
    saw.SetParent(&level);
    Body(saw, 0).SetBodyType(engine::RigidbodyType2D::Kinematic);
    int seen = -1;
    saw.AddComponent<BodyCountProbe>().seen = &seen;  // between the body and its collider
    saw.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
    Frames(1);
    ASSERT_EQ(engine::PhysicsSystem::Find()->World().GetBodyCount(), 1);
    if (destroyed) {
      engine::SceneObject::DestroyImmediate(&level);
      EXPECT_EQ(seen, 0);
    } else {
      saw.GetComponent<engine::Rigidbody2D>()->SetEnabled(false);
      EXPECT_EQ(engine::PhysicsSystem::Find()->World().GetBodyCount(), 1) << "the fallback";
      engine::SceneObject::DestroyImmediate(&level);
    }
    EXPECT_EQ(engine::PhysicsSystem::Find()->World().GetBodyCount(), 0);
  }
}

// Turns its body a little on every step, as a saw does, unless it rests.
class Spinner : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> body;
  bool resting = false;

 protected:
  void FixedUpdate() override {
    if (!resting && body) body->MoveRotation(angle += 5);
  }

 private:
  float angle = 0;
};

// A body made dynamic on the ground begins touching it on the same step whether a body that code
// turns on every step, far away, turns or rests.
TEST_F(PhysicsTest, AMoverRestingFarAwayChangesNoStepOnWhichContactsBegin) {
  std::vector<int> stepsToTouch;
  for (const bool rests : {false, true}) {
    auto& ground = Box("ground", {0, 0}, {20, 1});
    auto& crate = Box("crate", {0, 0.95f}, {1, 1});
    crate.AddComponent<physics_test::ContactLog>(counts);
    auto& body = Body(crate);
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& blade = Box("blade", {100, 0}, {1, 1}, true);
    auto& spinner = blade.AddComponent<Spinner>();
    spinner.body = &Body(blade);
    spinner.body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    spinner.resting = rests;
    auto* physics = engine->GetSystem<engine::PhysicsSystem>();
    if (rests) physics->BeginRestingMover();
    Frames(3);
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    counts.clear();
    const double retyped = engine::Time::fixedTimeAsDouble();
    for (int frame = 0; frame < 12 && Count("crate/hit:ground") == 0; ++frame) Frames(1);
    stepsToTouch.push_back(static_cast<int>(
        std::lround((engine::Time::fixedTimeAsDouble() - retyped) / engine::Time::kFixedStep)));
    if (rests) physics->EndRestingMover();
    for (engine::SceneObject* o : {&ground, &crate, &blade})
      engine::SceneObject::DestroyImmediate(o);
  }
  EXPECT_LT(stepsToTouch[0], 8) << "the crate touched the ground at all";
  EXPECT_EQ(stepsToTouch[1], stepsToTouch[0]);
}

}  // namespace
