#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/step_poses.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Pose2D;
using engine::StepPoses;
using engine::Vector2;
using engine::Vector3;
using physics_test::PhysicsTest;

TEST(StepPoses, DrawsBetweenTheLastTwoStepsOnlyWhileTheBodyIsWhereTheStepLeftIt) {
  const Pose2D a{{0, 0, 0}, 0};
  const Pose2D b{{1, 2, 0}, 90};
  StepPoses poses;
  EXPECT_FALSE(poses.Drawn(a, 0.5f)) << "nothing to draw between before the first step";
  poses.BeginStep(a);
  poses.EndStep(b);
  const auto half = poses.Drawn(b, 0.5f);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->position, (Vector3{0.5f, 1, 0}));
  EXPECT_FLOAT_EQ(half->rotation, 45);
  EXPECT_EQ(poses.Drawn(b, 0)->position, a.position) << "one step behind the game";
  EXPECT_EQ(poses.Drawn(b, 3)->position, b.position) << "never past the last step";
  EXPECT_FALSE(poses.Drawn({{5, 5, 0}, 0}, 0.5f)) << "moved since the step: drawn where it is";

  poses.BeginStep(b);
  poses.EndStep(b);
  EXPECT_FALSE(poses.Drawn(b, 0.5f)) << "a body at rest is drawn where it is";

  StepPoses joined;  // enabled in the middle of a step: no pose from before it
  joined.EndStep(b);
  EXPECT_FALSE(joined.Drawn(b, 0.5f));
}

TEST(StepPoses, TurnsTheShorterWayRound) {
  struct Case {
    float from, to, half;
  } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 740, 730}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(StepPoses::Between({{}, c.from}, {{}, c.to}, 0.5f).rotation, c.half)
        << c.from << " to " << c.to;
  }
}

// Moves its object on the physics step by code, as kinematic hazards do.
class StepMover : public engine::Component {
 public:
  float perStep = 0.1f;

 protected:
  void FixedUpdate() override { transform().Translate({perStep, 0, 0}); }
};

class DrawnPoseTest : public PhysicsTest {
 protected:
  // Where `object` stands while the next frame is drawn, and that it is put back afterwards.
  float DrawnX(engine::SceneObject& object) {
    const engine::Transform::Local before = object.transform.SaveLocal();
    engine->BeginDraw();
    const float x = object.transform.position().x;
    EXPECT_FLOAT_EQ(engine::PhysicsSystem::DrawnPosition(object.transform).x, x);
    engine->EndDraw();
    const engine::Transform::Local after = object.transform.SaveLocal();
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.rotation, before.rotation);
    return x;
  }

  // Per-frame distances that `object` is drawn moving over `frames` frames.
  std::vector<float> DrawnSteps(engine::SceneObject& object, int frames) {
    std::vector<float> steps;
    float last = DrawnX(object);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const float x = DrawnX(object);
      steps.push_back(x - last);
      last = x;
    }
    return steps;
  }
};

// 50 steps a second drawn at 60 frames: without drawing between the steps, one frame in six
// would show no movement at all.
TEST_F(DrawnPoseTest, BodiesMovedByThePhysicsOrOnTheStepAreDrawnMovingEvenly) {
  engine->GetSystem<engine::PhysicsSystem>()->SetGravity({0, 0});
  auto& ball = Box("ball", {0, 0}, {1, 1});
  Body(ball).SetVelocity({6, 0});  // 0.12 a step, 0.1 a frame
  auto& saw = Box("saw", {0, 5}, {1, 1});
  Body(saw).SetBodyType(engine::RigidbodyType2D::Kinematic);
  saw.AddComponent<StepMover>();  // 0.1 a step, 1/12 a frame
  Frames(3);
  const std::vector<float> ballSteps = DrawnSteps(ball, 30);
  const std::vector<float> sawSteps = DrawnSteps(saw, 30);
  for (std::size_t i = 0; i < ballSteps.size(); ++i) {
    EXPECT_NEAR(ballSteps[i], 0.1f, 1e-4f) << "frame " << i;
    EXPECT_NEAR(sawSteps[i], 0.1f / 1.2f, 1e-4f) << "frame " << i;
  }
}

TEST_F(DrawnPoseTest, ATeleportIsDrawnAtOnceAndTheGameNeverSeesTheDrawnPose) {
  engine->GetSystem<engine::PhysicsSystem>()->SetGravity({0, 0});
  auto& ball = Box("ball", {0, 0}, {1, 1});
  auto& body = Body(ball);
  body.SetVelocity({6, 0});
  Frames(10);
  ASSERT_NE(DrawnX(ball), ball.transform.position().x) << "drawn a little behind the game";
  ball.transform.SetPosition(Vector3{-20, 0, 0});  // a respawn, between steps
  EXPECT_EQ(DrawnX(ball), -20);
  Frames(1);
  EXPECT_GT(DrawnX(ball), -20);

  body.SetInterpolate(false);
  Frames(1);
  EXPECT_EQ(DrawnX(ball), ball.transform.position().x);
}

// A child's renderer rides its body's drawn pose; a point on a turning body keeps its place.
TEST_F(DrawnPoseTest, WhatABodyCarriesIsDrawnWithIt) {
  engine->GetSystem<engine::PhysicsSystem>()->SetGravity({0, 0});
  auto& wheel = Box("wheel", {0, 0}, {1, 1});
  auto& body = Body(wheel);
  body.SetAngularVelocity(900);  // 18 degrees a step
  auto& rim = engine::SceneObject::Create("rim");
  rim.SetParent(&wheel, false);
  rim.transform.SetLocalPosition({2, 0, 0});
  Frames(7);
  const Vector3 drawn = engine::PhysicsSystem::DrawnPosition(rim.transform);
  EXPECT_NEAR(std::hypot(drawn.x, drawn.y), 2, 1e-4f);
  const engine::Transform::Local before = rim.transform.SaveLocal();
  engine->BeginDraw();
  EXPECT_NEAR(rim.transform.position().x, drawn.x, 1e-4f);
  EXPECT_NEAR(rim.transform.position().y, drawn.y, 1e-4f);
  engine->EndDraw();
  EXPECT_EQ(rim.transform.SaveLocal().position, before.position);
}

}  // namespace
