/*
 * Checks casts and overlap queries against a fixed row of boxes along the x axis, so that each
 * expected distance follows from the position of a box face. SetUp builds that row afresh for each
 * query test. The last two tests use the plain physics fixture instead, for the gravity defaults
 * and for the shape of a scaled circle collider.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Physics2D;
using engine::Vector2;
using physics_test::PhysicsTest;

// Each box is 1 wide, so its near face lies 0.5 before its centre: mist at 1.5, wall at 4.5 and
// far at 8.5. The queries mostly start from the origin towards +x.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Box("wall", {5, 0}, {1, 10});             // face at x = 4.5
    Box("mist", {2, 0}, {1, 10}, true);       // a trigger in front of it
    auto& far = Box("far", {9, 0}, {1, 10});  // on layer 3, behind the wall
    far.layer = 3;
    Frames(1);
  }
};

TEST_F(QueryTest, BoxCastReportsTheDistanceToTheWall) {
  // The last argument leaves out triggers, so mist is passed through. The cast box reaches 0.5
  // ahead of its centre, which therefore travels 4.5 - 0.5 = 4, and 4 of 100 is the fraction 0.04.
  const auto hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100, Physics2D::kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "wall");
  EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
  EXPECT_NEAR(hit.point.x, 4.5f, 0.01f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.fraction, 0.04f, 1e-3f);
}

TEST_F(QueryTest, CastsHonourTriggersLengthAndLayers) {
  struct Case {
    const char* what;
    engine::RaycastHit2D hit;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // Layer masks hold one bit per layer, so this one skips the wall and mist, while -1 has every
  // bit set and matches all layers.
  const int onlyLayer3 = 1 << 3;
  // The short ray ends at 4, before the face at 4.5. The circle of radius 0.5 stops at 4, and a
  // cast that begins inside the wall counts as a hit at distance 0, not a miss.
  const Case cases[] = {
      {"ray with triggers", Physics2D::Raycast({0, 0}, {1, 0}), "mist", 1.5f},
      {"ray, solids only", Physics2D::Raycast({0, 0}, {1, 0}, 100, -1, false), "wall", 4.5f},
      {"ray too short", Physics2D::Raycast({0, 0}, {1, 0}, 4, -1, false), nullptr, 0},
      {"ray on layer 3", Physics2D::Raycast({0, 0}, {1, 0}, 100, onlyLayer3), "far", 8.5f},
      {"ray away from all", Physics2D::Raycast({0, 0}, {-1, 0}), nullptr, 0},
      {"circle cast", Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100, -1, false), "wall", 4},
      {"box cast starting inside", Physics2D::BoxCast({5, 0}, {1, 1}, 0, {1, 0}, 10, -1, false),
       "wall", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.expected) {
      EXPECT_FALSE(c.hit);
      continue;
    }
    ASSERT_TRUE(c.hit);
    EXPECT_EQ(c.hit.collider->name(), c.expected);
    EXPECT_NEAR(c.hit.distance, c.distance, 0.01f);
  }
}

// SetUp creates the wall before mist, so mist coming first shows that the hits are sorted by
// distance and not by creation.
TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "mist");
  EXPECT_EQ(hits[1].collider->name(), "wall");
  EXPECT_EQ(hits[2].collider->name(), "far");
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, -1, false).size(), 2u);
}

TEST_F(QueryTest, OverlapsFindCollidersUnderAnArea) {
  // This box spans x from 4.2 to 4.6 and crosses the wall's face; the next one spans 3.7 to 4.1,
  // in the gap after mist ends at 2.5.
  EXPECT_EQ(Physics2D::OverlapBox({4.4f, 0}, {0.4f, 0.4f}, 0)->name(), "wall");
  EXPECT_EQ(Physics2D::OverlapBox({3.9f, 0}, {0.4f, 0.4f}, 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 3}, 0.1f)->name(), "mist");
  EXPECT_EQ(Physics2D::OverlapCircle({2, 3}, 0.1f, -1, false), nullptr);
  // Spans 1.5 to 5.5, over both mist and the wall but well short of far.
  EXPECT_EQ(Physics2D::OverlapBoxAll({3.5f, 0}, {4, 1}, 0).size(), 2u);
}

TEST_F(PhysicsTest, BothGravitySettingsDefaultToEarth) {
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -9.81f, 0));
  engine::Physics::SetGravity({0, -30, 0});
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));  // independent settings
}

TEST_F(PhysicsTest, OverlapPointAndBoundsFollowTheShape) {
  auto& o = engine::SceneObject::Create("round");
  o.transform.SetPosition({1, 1});
  // The scale of 2 applies to radius and offset alike: the radius becomes 1 and the centre moves
  // to (2, 1), so the circle covers x from 1 to 3.
  o.transform.SetLocalScale({2, 2, 1});
  auto& circle = o.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(0.5f);
  circle.SetOffset({0.5f, 0});
  EXPECT_TRUE(circle.OverlapPoint({2.9f, 1}));
  EXPECT_FALSE(circle.OverlapPoint({0.5f, 1}));
  const engine::Rect b = circle.bounds();
  EXPECT_NEAR(b.x, 1, 1e-4f);
  EXPECT_NEAR(b.width, 2, 1e-4f);
}

}  // namespace
