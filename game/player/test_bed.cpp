/*
 * Assembles the course from box colliders and one triangular polygon, all placed from the header's
 * constants. Build makes the root first, since each piece is created as its child, and hands the
 * root back to the caller.
 */
#include "game/player/test_bed.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"

namespace game {

engine::SceneObject& TestBed::Block(engine::SceneObject& parent, const char* name, float left,
                                    float right, float bottom, float top) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
  // The edges become a centre and a size: the ground from -10 to 20 and -2 to 0 is centred at (5,
  // -1) and measures 30 by 2.
  o.transform.SetPosition({(left + right) / 2, (bottom + top) / 2});
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize({right - left, top - bottom});
  return o;
}

engine::SceneObject& TestBed::Build(engine::SceneObject* parent) {
  engine::SceneObject& root = engine::SceneObject::Create("TestBed", parent);
  const float bottom = kGroundTop - 2;
  Block(root, "WallLeft", kLeftWallX - 1, kLeftWallX, bottom, kWallHeight);
  Block(root, "Ground", kLeftWallX, kGapStart, bottom, kGroundTop);
  Block(root, "GroundAfterGap", kGapEnd, kRightWallX, bottom, kGroundTop);
  Block(root, "Ledge", kLedgeStart, kLedgeEnd, kGroundTop, kGroundTop + kLedgeHeight);
  engine::SceneObject& slope = engine::SceneObject::Create("Slope", &root);
  // The upright side stands at the ledge's right end, so the surface falls from height 1 to 0 over
  // 4 units without a step.
  slope.AddComponent<engine::PolygonCollider2D>().SetPoints(
      {{kSlopeStart, kGroundTop},
       {kSlopeEnd, kGroundTop},
       {kSlopeStart, kGroundTop + kLedgeHeight}});
  Block(root, "WallRight", kRightWallX, kRightWallX + 1, bottom, kWallHeight);
  return root;
}

}  // namespace game
