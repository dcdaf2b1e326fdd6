/*
 * Builds up to one Box2D edge shape per pair of neighbouring points, so 4 points give at most 3
 * and fewer than two points give none.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
  line = std::move(value);
  ShapeChanged();
}

void EdgeCollider2D::CreateShapes(const ShapeFrame& frame,
                                  std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Separate two-sided segments: Box2D's chains collide from one side only.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector2 a = frame.Point(line[i]);
    const Vector2 b = frame.Point(line[i + 1]);
    // Measured after the frame is applied; repeated points give no shape.
    if ((b - a).sqrMagnitude() < b2_linearSlop * b2_linearSlop) continue;
    auto shape = std::make_unique<b2EdgeShape>();
    shape->SetTwoSided({a.x, a.y}, {b.x, b.y});
    out.push_back(std::move(shape));
  }
}

}  // namespace engine
