#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  // In the object's units, scaled by the larger of the transform's scale factors; 0.5 unless set.
  float radius() const { return circleRadius; }
  void SetRadius(float value);

 protected:
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  float circleRadius = 0.5f;
};

}  // namespace engine
