#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A box with round ends: two circles joined by a box, all in one collider, so contacts count
// once per touching collider.
class CapsuleCollider2D : public Collider2D {
 public:
  // Overall width and height in the object's units; 0.5 x 1 unless set.
  Vector2 size() const { return capsuleSize; }
  void SetSize(Vector2 value);
  CapsuleDirection2D direction() const { return capsuleDirection; }
  void SetDirection(CapsuleDirection2D value);

 protected:
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Vector2 capsuleSize{0.5f, 1};
  CapsuleDirection2D capsuleDirection = CapsuleDirection2D::Vertical;
};

}  // namespace engine
