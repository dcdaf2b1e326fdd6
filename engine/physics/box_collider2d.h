#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  // Width and height in the object's units (scaled by the transform); 1 x 1 unless set.
  Vector2 size() const { return boxSize; }
  void SetSize(Vector2 value);

 protected:
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Vector2 boxSize{1, 1};
};

}  // namespace engine
