/*
 * Supplies one Box2D circle centred on the collider's offset, rebuilt when the radius changes.
 */
#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
  if (circleRadius == value) return;
  circleRadius = value;
  ShapeChanged();
}

void CircleCollider2D::CreateShapes(const ShapeFrame& frame,
                                    std::vector<std::unique_ptr<b2Shape>>& out) const {
  auto shape = std::make_unique<b2CircleShape>();
  const Vector2 c = frame.Point({0, 0});
  shape->m_p.Set(c.x, c.y);
  // Box2D circles cannot become ellipses: radius 0.5 under scale (2, 3) becomes 1.5.
  shape->m_radius = frame.Radius(circleRadius);
  out.push_back(std::move(shape));
}

}  // namespace engine
