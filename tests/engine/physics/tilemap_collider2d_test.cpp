#include "engine/physics/tilemap_collider2d.h"

#include <gtest/gtest.h>

#include "engine/tilemap/tilemap.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;

TEST(TileOutlineTest, MergesCellsIntoLoopsAndKeepsCornerTouchingCellsApart) {
  engine::Engine e;
  auto& o = engine::SceneObject::Create("map");
  auto& map = o.AddComponent<engine::Tilemap>();
  for (int x = 0; x < 5; ++x) map.SetTile(x, 0, 1);  // a floor: one rectangle
  map.SetTile(4, 1, 2);                              // a step on its right end
  map.SetTile(6, 2, 1);                              // touches nothing
  map.SetTile(7, 3, 1);                              // touches (6, 2) at a corner only
  const auto loops = engine::TraceCellOutlines(map);
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_EQ(loops[0].size(), 6u);  // floor plus step: an L with six corners
  EXPECT_EQ(loops[1].size(), 4u);
  EXPECT_EQ(loops[2].size(), 4u);
}

TEST_F(PhysicsTest, BodySlidesAcrossTileSeamsWithoutSnagging) {
  auto& ground = engine::SceneObject::Create("ground");
  auto& map = ground.AddComponent<engine::Tilemap>();
  for (int x = -5; x < 60; ++x) map.SetTile(x, -1, 1);
  auto& tiles = ground.AddComponent<engine::TilemapCollider2D>();
  tiles.SetSharedMaterial({0, 0});
  auto& crate = Box("crate", {0, 0.5f}, {1, 1});
  crate.GetComponent<engine::BoxCollider2D>()->SetSharedMaterial({0, 0});
  auto& rb = Body(crate);
  rb.SetFreezeRotation(true);
  Frames(10);
  rb.SetVelocity({10, 0});
  Frames(120);  // 40 tile seams
  EXPECT_NEAR(rb.velocity().x, 10, 0.01f);
  EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.02f);

  // Taking the tiles away under it rebuilds the collider and lets it fall.
  for (int x = -5; x < 60; ++x) map.SetTile(x, -1, 0);
  Frames(30);
  EXPECT_LT(crate.transform.position().y, -0.5f);  // 0.5 s of free fall
}

}  // namespace
