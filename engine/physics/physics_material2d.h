#pragma once

namespace engine {

// Surface response of a collider. Box2D mixes two fixtures' friction by the geometric mean and
// takes the larger restitution.
struct PhysicsMaterial2D {
  float friction = 0.4f;    // 0 slides freely; Box2D's usual range is 0..1
  float bounciness = 0.0f;  // 0 no bounce, 1 elastic
};

}  // namespace engine
