/*
 * Builds a capsule from two Box2D circles and, when there is room between them, a box. The shapes
 * are laid out in the collider's own units around its centre, and the frame then maps them into
 * body space. Changing the size or direction rebuilds existing fixtures.
 */
#include "engine/physics/capsule_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {

void AddCircle(const ShapeFrame& frame, Vector2 centre, float radius,
               std::vector<std::unique_ptr<b2Shape>>& out) {
  auto shape = std::make_unique<b2CircleShape>();
  const Vector2 c = frame.Point(centre);
  shape->m_p.Set(c.x, c.y);
  shape->m_radius = frame.Radius(radius);
  out.push_back(std::move(shape));
}

void AddBox(const ShapeFrame& frame, Vector2 half, std::vector<std::unique_ptr<b2Shape>>& out) {
  const Vector2 corners[4] = {
      {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = frame.Point(corners[i]);
    points[i].Set(p.x, p.y);
  }
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(points, 4);
  out.push_back(std::move(shape));
}

}  // namespace

void CapsuleCollider2D::SetSize(Vector2 value) {
  if (capsuleSize == value) return;
  capsuleSize = value;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
  if (capsuleDirection == value) return;
  capsuleDirection = value;
  ShapeChanged();
}

void CapsuleCollider2D::CreateShapes(const ShapeFrame& frame,
                                     std::vector<std::unique_ptr<b2Shape>>& out) const {
  const bool vertical = capsuleDirection == CapsuleDirection2D::Vertical;
  const float across = vertical ? capsuleSize.x : capsuleSize.y;
  // The length is never less than the width: a vertical 2 x 1 capsule becomes a circle 2 across.
  const float along = std::max(vertical ? capsuleSize.y : capsuleSize.x, across);
  const float radius = across * 0.5f;
  // The default 0.5 x 1 gives radius 0.25 and reach 0.25, so the ends lie at 0.5 either side.
  const float reach = (along - across) * 0.5f;  // centre to each end circle
  const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
  AddCircle(frame, axis * reach, radius, out);
  AddCircle(frame, axis * -reach, radius, out);
  // At zero reach the circles coincide and a box would have no area, which Box2D polygons do not
  // allow.
  if (reach > 0) AddBox(frame, vertical ? Vector2{radius, reach} : Vector2{reach, radius}, out);
}

}  // namespace engine
