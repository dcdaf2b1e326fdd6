#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/step_poses.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class CellOutlineCache;
class Collider2D;
class Rigidbody2D;
class Transform;

// The Box2D world of the engine. Each fixed step: transforms moved by code go to their bodies,
// the world steps, dynamic and kinematic bodies write back to their transforms, then contact
// callbacks run. Bodies and colliders join in the order they are enabled, which keeps runs
// with the same inputs bit-identical.
class PhysicsSystem : public EngineSystem {
 public:
  // Both gravity settings are (0, -9.81) unless the project changes them.
  static constexpr Vector2 kDefaultGravity{0, -9.81f};

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current engine's physics system, or null when none was added.
  static PhysicsSystem* Find();

  void BeginFixedStep() override;
  void FixedStep(double dt) override;
  void EndFixedStep() override;
  // While a frame is drawn, bodies stand at their drawn poses (Rigidbody2D::interpolate).
  void BeginDraw() override;
  void EndDraw() override;

  // How far game time has run from the last fixed step towards the next: 0 to 1.
  static float StepFraction();
  // Where `transform` is drawn this frame: carried by a body that moved on the last step, it is
  // drawn between that step's poses; otherwise where it is. For what must follow the picture
  // rather than the game (the camera).
  static Vector3 DrawnPosition(const Transform& transform);

  // g2: the 2D physics gravity, m/s^2.
  Vector2 gravity() const;
  void SetGravity(Vector2 value);
  // g3: the general (3D) gravity setting. Bodies never use it; game code reads it.
  Vector3 gravity3D() const { return generalGravity; }
  void SetGravity3D(Vector3 value) { generalGravity = value; }

  b2World& World() { return *world; }
  // Tile layer outlines traced in this world's life, for tilemap colliders.
  CellOutlineCache& CellOutlines() { return *cellOutlines; }

  // Seconds of wall-clock time spent inside Box2D's own step, counted only while switched on:
  // benchmarks compare the engine and the game with the physics under them in the same run.
  void CountStepTime(bool on) { countStepTime = on; }
  double StepSeconds() const { return stepSeconds; }
  ContactTracker& Contacts() { return contacts; }

  // Destroys Box2D objects without letting Box2D's contact reports through.
  void DestroyFixture(b2Body& body, b2Fixture* fixture);
  void DestroyBody(b2Body* body);

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Brings a resting collider back into the per-step sync.
  void WakeUp(Collider2D& collider);
  // A body that code moves on every step (a turning saw) and that rests for now, far from
  // everything. Each such move makes Box2D look for new contacts at the start of the next step,
  // which decides on which step any body's new contacts begin (a touched or retyped body's
  // first); while one rests, each step still looks first, so what rests changes no run.
  void BeginRestingMover() { ++restingMovers; }
  void EndRestingMover() { --restingMovers; }
  void Register(Rigidbody2D& rigidbody);
  void Unregister(Rigidbody2D& rigidbody);

 private:
  void StepWorld(float dt);
  void SyncTransformsToBodies();
  void SyncBodiesToTransforms();
  void Rest(std::size_t index);
  void CompactColliders();
  static void OnWatchedChange(const Transform& changed);

  std::unique_ptr<b2World> world;
  ContactTracker contacts;
  std::unique_ptr<CellOutlineCache> cellOutlines;
  Vector3 generalGravity{0, -9.81f, 0};
  std::vector<Collider2D*> colliders;  // in the order they were enabled
  // Beside each entry of `colliders`: 0 while the collider rests, so a step passes over it
  // without touching it.
  std::vector<std::uint8_t> syncing;
  bool colliderHoles = false;  // some entries of `colliders` were nulled since the last compaction
  std::size_t restingCount = 0;  // colliders that Rest took out of the per-step sync
  int restingMovers = 0;
  std::vector<Rigidbody2D*> rigidbodies;  // in the order they were enabled
  // Transforms standing at their drawn poses while a frame is drawn, with what to put back.
  std::vector<std::pair<Transform*, Transform::Local>> placedForDrawing;
  std::vector<std::pair<Rigidbody2D*, Pose2D>> drawnPoses;
  bool countStepTime = false;
  double stepSeconds = 0;
};

}  // namespace engine
