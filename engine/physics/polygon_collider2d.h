#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// One closed outline, convex or not, in the object's units. A convex outline of up to eight
// points becomes a single Box2D polygon; any other is cut into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return outline; }
  void SetPoints(std::vector<Vector2> value);

 protected:
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  // A unit square unless set.
  std::vector<Vector2> outline{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Splits a simple polygon (either winding) into triangles; degenerate slivers are left out.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> polygon);
bool IsConvex(const std::vector<Vector2>& polygon);

}  // namespace engine
