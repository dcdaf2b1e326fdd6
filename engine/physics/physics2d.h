#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// What a ray or shape cast met. Reads false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;       // world position of the hit
  Vector2 normal;      // surface normal of what was hit, unit
  float distance = 0;  // along the cast direction, world units
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return collider != nullptr; }
};

// Queries against the 2D physics world as it stands after the last step. Every query takes a
// layer mask (bit n = objects on layer n; all layers unless given) and whether triggers count.
// Rays and casts that start inside a collider do not report it (Box2D's rule). Results with
// equal distance come in the order the colliders were created, so runs repeat.
class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // g2, m/s^2; (0, -9.81) unless the project sets it.
  static Vector2 gravity();
  static void SetGravity(Vector2 value);

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = kAllLayers, bool hitTriggers = true);
  // Every collider on the ray, nearest first (one hit per collider).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layerMask = kAllLayers, bool hitTriggers = true);
  // Sweeps a box of `size` turned by `angle` degrees from `origin` along `direction`. A box
  // that already overlaps a collider reports it at distance 0.
  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                              float distance = kInfinity, int layerMask = kAllLayers,
                              bool hitTriggers = true);
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                 float distance = kInfinity, int layerMask = kAllLayers,
                                 bool hitTriggers = true);

  // The first collider (in creation order) overlapping the area, or null.
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                int layerMask = kAllLayers, bool hitTriggers = true);
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers,
                                   bool hitTriggers = true);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                int layerMask = kAllLayers,
                                                bool hitTriggers = true);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int layerMask = kAllLayers,
                                                   bool hitTriggers = true);
};

// The engine's general (3D) gravity setting, g3; (0, -9.81, 0) unless the project sets it.
// The 2D bodies never use it; game code that follows the 3D setting reads it here.
class Physics {
 public:
  static Vector3 gravity();
  static void SetGravity(Vector3 value);
};

}  // namespace engine
