#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/step_poses.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A Box2D body under a scene object. Colliders on the object and its children attach to it.
// Every setting may change at run time; values set while the component is disabled apply when
// it is enabled. The transform follows the body after each physics step (dynamic and kinematic
// bodies); moving the transform by code teleports the body before the next step.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type; }
  // Static bodies stop at once (zero velocity) and keep their position.
  void SetBodyType(RigidbodyType2D value);
  bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }

  // m/s; always zero for a static body.
  Vector2 velocity() const;
  void SetVelocity(Vector2 value);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Multiplies the 2D gravity for this body; 1 unless set.
  float gravityScale() const { return gravity; }
  void SetGravityScale(float value);
  // kg; 1 unless set, whatever the size of the colliders (mass does not depend on area).
  float mass() const { return bodyMass; }
  void SetMass(float value);
  // Linear damping per second; 0 unless set.
  float drag() const { return linearDrag; }
  void SetDrag(float value);
  float angularDrag() const { return rotationalDrag; }
  void SetAngularDrag(float value);
  bool freezeRotation() const { return fixedRotation; }
  void SetFreezeRotation(bool value);
  // Continuous collision against other moving bodies, for fast small bodies.
  bool continuous() const { return bullet; }
  void SetContinuous(bool value);
  // Drawn between the poses of the last two physics steps, so that it moves evenly at any frame
  // rate (see StepPoses); true unless set. Only the picture changes, never the game.
  bool interpolate() const { return interpolation; }
  void SetInterpolate(bool value);

  // World position and rotation (degrees) of the body.
  Vector2 position() const;
  float rotation() const;
  // Teleports the body (and its transform) at once.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // True when the body is sleeping in Box2D.
  bool IsSleeping() const;
  void WakeUp();

  // --- used by the physics module ---
  b2Body* Body() const { return body; }
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void UpdateMass();
  void SyncToBody();
  void SyncFromBody();
  // Around each fixed step, for the drawn pose.
  void BeginStepPose();
  void EndStepPose();
  // Where to draw the body at `fraction` of the way to the next step, when not where it is.
  std::optional<Pose2D> DrawnPose(float fraction) const { return DrawnPose(pose(), fraction); }
  // The same, given the body's pose as it stands (`pose()`).
  std::optional<Pose2D> DrawnPose(const Pose2D& now, float fraction) const;
  Pose2D pose() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CreateBody();
  void DestroyBody();
  void ForgetRiderSyncs();
  void AdoptColliders();

  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  Vector2 storedVelocity;
  float storedAngularVelocity = 0;  // degrees per second
  float gravity = 1;
  float bodyMass = 1;
  float linearDrag = 0;
  float rotationalDrag = 0.05f;
  bool fixedRotation = false;
  bool bullet = false;
  bool interpolation = true;

  b2Body* body = nullptr;
  StepPoses steps;
  std::vector<Collider2D*> colliders;  // attached, in attachment order
  Vector3 syncedPosition;
  float syncedRotation = 0;
};

}  // namespace engine
