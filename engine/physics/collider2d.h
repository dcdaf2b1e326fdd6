#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material2d.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

// Maps a collider's own points (before its offset) into the space of the Box2D body that
// carries it: the object's scale, and for a child of the rigidbody's object its local placement.
// Built from local transform values only, so it stays bit-identical while the body moves.
struct ShapeFrame {
  Vector2 offset;
  // Affine map: body = m * (offset + local) + t.
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  Vector2 t;

  Vector2 Point(Vector2 local) const;
  float Radius(float radius) const;
  // A mirroring scale reverses the winding of outlines.
  bool Mirrored() const { return m00 * m11 - m01 * m10 < 0; }
  bool operator==(const ShapeFrame&) const = default;
};

// Base of every 2D collider. While active and enabled it owns Box2D fixtures: on the body of the
// nearest Rigidbody2D up the hierarchy, or else on a static body of its own that follows the
// transform. Changing a shape setting rebuilds the fixtures, which ends the collider's current
// contacts (their exit callbacks run at once) and lets the next physics step begin them again.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return trigger; }
  void SetIsTrigger(bool value);
  // Set on colliders driven by an effector (one-way platforms and the like); a flag only, read
  // by game code that must tell such colliders from walls.
  bool usedByEffector() const { return effector; }
  void SetUsedByEffector(bool value) { effector = value; }
  Vector2 offset() const { return shapeOffset; }
  void SetOffset(Vector2 value);
  const PhysicsMaterial2D& sharedMaterial() const { return material; }
  void SetSharedMaterial(const PhysicsMaterial2D& value);

  // The body this collider is attached to, or null when it is static on its own.
  Rigidbody2D* attachedRigidbody() const;
  // World-space bounding rectangle of the current fixtures (empty when it has none).
  Rect bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;

  // --- used by the physics module ---
  std::uint64_t Id() const { return id; }
  // Bumped each time the fixtures are destroyed, so contact events that predate it are dropped.
  std::uint32_t Generation() const { return generation; }
  const std::vector<b2Fixture*>& Fixtures() const { return fixtures; }
  bool HasFixtures() const { return !fixtures.empty(); }
  void CreateFixtures();
  void DestroyFixtures();
  void RebuildFixtures();
  // Before each step: moves its own static body after the transform, or rebuilds when the
  // object moved or flipped relative to its rigidbody.
  void SyncToBody();
  // Set after SyncToBody: how many steps in a row it found nothing to do, for a collider on a
  // static body of its own (0 for one that rides a rigidbody).
  int QuietSteps() const { return quietSteps; }
  // A resting collider is not synced until one of the transforms it rests on changes, a
  // rigidbody above it comes or goes, or its fixtures change; the physics system keeps the list.
  bool IsResting() const { return resting; }
  void Rest();
  void WakeUp();
  bool RestsOn(const SceneObject& object) const;
  // The rigidbody that carries it may have changed: the next sync looks again.
  void ForgetSync();
  std::size_t physicsIndex = 0;  // its place in the physics system's list

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Appends the collider's shapes, mapped through `frame` into body space.
  virtual void CreateShapes(const ShapeFrame& frame,
                            std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
  // Applies a changed shape setting.
  void ShapeChanged();

 private:
  ShapeFrame ComputeFrame() const;
  b2Body* CreateOwnBody(PhysicsSystem& system);
  // What SyncToBody last found, valid while nothing it read has changed: the transform counts
  // up the parent chain, and the rigidbodies that could carry the collider (those report their
  // changes through ForgetSync).
  bool SyncStillHolds() const;
  void RememberSync(Vector3 position, float angle);
  void AttachShapes(b2Body& body, const ShapeFrame& frame);

  bool trigger = false;
  bool effector = false;
  Vector2 shapeOffset;
  PhysicsMaterial2D material;

  std::uint64_t id;
  std::uint32_t generation = 0;
  b2Body* body = nullptr;     // carries the fixtures (the rigidbody's or ownBody)
  b2Body* ownBody = nullptr;  // static body of our own when no rigidbody is attached
  Ref<Rigidbody2D> rigidbody;
  ShapeFrame builtFrame;
  std::vector<b2Fixture*> fixtures;

  struct ChainLink {
    const SceneObject* object;
    std::uint64_t changes;
  };
  bool syncValid = false;
  bool resting = false;
  int quietSteps = 0;
  std::vector<ChainLink> syncChain;  // the object, then each parent up to its root
  Vector3 syncCarrierScale;          // the carrier's lossy scale, for a collider riding one
  Vector2 syncPosition;              // world position and angle (radians) of its own body
  float syncAngle = 0;
};

}  // namespace engine
