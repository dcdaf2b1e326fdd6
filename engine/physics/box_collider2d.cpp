/*
 * Supplies one Box2D polygon for a rectangle centred on the collider's offset, and has the
 * fixtures rebuilt when its size changes.
 */
#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

namespace engine {

void BoxCollider2D::SetSize(Vector2 value) {
  if (boxSize == value) return;
  boxSize = value;
  ShapeChanged();
}

void BoxCollider2D::CreateShapes(const ShapeFrame& frame,
                                 std::vector<std::unique_ptr<b2Shape>>& out) const {
  const Vector2 h = boxSize * 0.5f;
  const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = frame.Point(corners[i]);
    points[i].Set(p.x, p.y);
  }
  auto shape = std::make_unique<b2PolygonShape>();
  // Set computes the convex hull itself, so corners whose winding a mirroring scale reversed still
  // work.
  shape->Set(points, 4);
  out.push_back(std::move(shape));
}

}  // namespace engine
