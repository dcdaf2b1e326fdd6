#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// An open line of segments, solid from both sides, in the object's units.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return line; }
  void SetPoints(std::vector<Vector2> value);

 protected:
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  std::vector<Vector2> line{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
