/*
 * Keeps a component's settings, its transform and its Box2D body in agreement. Setters store their
 * value and pass it on when a body exists; CreateBody reads the stored values when the component
 * is enabled. SyncToBody carries moves of the transform to the body and SyncFromBody writes the
 * simulated pose back, and both record the pose last agreed on, so that one direction does not set
 * off the other. Enabling moves colliders onto the body, and disabling frees their fixtures before
 * the body goes.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
  if (type == value) return;
  type = value;
  // Cleared even without a body, so that a body created later, or retyped from static, does not
  // start with old motion.
  if (value == RigidbodyType2D::Static) {
    storedVelocity = {};
    storedAngularVelocity = 0;
  }
  if (!body) return;
  body->SetType(ToB2(value));
  // Box2D recomputes mass from area when the type changes; this puts the chosen mass back.
  UpdateMass();
  body->SetAwake(true);
}

Vector2 Rigidbody2D::velocity() const {
  if (type == RigidbodyType2D::Static) return {};
  // Once a body exists its own velocity counts: the stored one is not updated by the simulation,
  // only by the setter and on disabling.
  if (!body) return storedVelocity;
  const b2Vec2 v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
  if (type == RigidbodyType2D::Static) return;
  storedVelocity = value;
  if (body) body->SetLinearVelocity({value.x, value.y});
}

float Rigidbody2D::angularVelocity() const {
  if (type == RigidbodyType2D::Static) return 0;
  // Degrees outside, radians inside Box2D: pi radians per second reads as 180.
  return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : storedAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (type == RigidbodyType2D::Static) return;
  storedAngularVelocity = degreesPerSecond;
  if (body) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float value) {
  gravity = value;
  if (!body) return;
  body->SetGravityScale(value);
  // A sleeping body is not simulated, so without this the new gravity would show only once
  // something else woke it.
  body->SetAwake(true);
}

void Rigidbody2D::SetMass(float value) {
  // Box2D replaces a mass of zero or less by 1 kg, so a tiny positive floor keeps very light
  // bodies light.
  bodyMass = std::max(value, 0.0001f);
  UpdateMass();
}

void Rigidbody2D::SetDrag(float value) {
  linearDrag = value;
  if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
  rotationalDrag = value;
  if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  fixedRotation = value;
  if (!body) return;
  body->SetFixedRotation(value);
  // Box2D also resets the mass data when fixed rotation changes.
  UpdateMass();
}

void Rigidbody2D::SetContinuous(bool value) {
  bullet = value;
  if (body) body->SetBullet(value);
}

void Rigidbody2D::SetInterpolate(bool value) {
  interpolation = value;
  // Poses recorded before the switch would be stale when it is turned on again, so drawing waits
  // for a new step.
  steps.Forget();
}

Pose2D Rigidbody2D::pose() const {
  return {transform().position(), transform().rotation()};
}

void Rigidbody2D::BeginStepPose() {
  if (interpolation && type != RigidbodyType2D::Static) steps.BeginStep(pose());
}

void Rigidbody2D::EndStepPose() {
  if (interpolation && type != RigidbodyType2D::Static) steps.EndStep(pose());
}

// No value means that the body is to be drawn where it stands.
std::optional<Pose2D> Rigidbody2D::DrawnPose(const Pose2D& now, float fraction) const {
  if (!interpolation || type == RigidbodyType2D::Static) return std::nullopt;
  return steps.Drawn(now, fraction);
}

Vector2 Rigidbody2D::position() const {
  if (!body) return transform().position();
  return {body->GetPosition().x, body->GetPosition().y};
}

float Rigidbody2D::rotation() const {
  return body ? body->GetAngle() * Mathf::Rad2Deg : transform().rotation();
}

// Goes through the transform, keeping its z, and syncs at once instead of waiting for the next
// step. A move to the pose already synced does nothing and wakes nothing.
void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  const Vector3 p = transform().position();
  transform().SetPosition({worldPosition.x, worldPosition.y, p.z});
  SyncToBody();
}

void Rigidbody2D::MoveRotation(float degrees) {
  transform().SetRotation(degrees);
  SyncToBody();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // A force applied while there is no body is dropped, not kept for later.
  if (!body) return;
  if (mode == ForceMode2D::Impulse)
    body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body) return;
  if (mode == ForceMode2D::Impulse)
    body->ApplyAngularImpulse(torque, true);
  else
    body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
  return body && !body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (body) body->SetAwake(true);
}

void Rigidbody2D::Attach(Collider2D& collider) {
  colliders.push_back(&collider);
  // Adding or removing fixtures can make Box2D derive the mass from area again, so both Attach and
  // Detach restore it.
  UpdateMass();
}

void Rigidbody2D::Detach(Collider2D& collider) {
  std::erase(colliders, &collider);
  UpdateMass();
}

void Rigidbody2D::UpdateMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from area; the game sets it per body, so keep Box2D's centre and
  // rotational inertia shape but scale them to the chosen mass.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  // An area mass of 4 with inertia 2 and a chosen mass of 1 gives a ratio of 0.25 and inertia 0.5.
  // The reset above makes each call start from the area values, so repeated calls do not compound.
  const float ratio = data.mass > 0 ? bodyMass / data.mass : 1;
  data.I *= ratio;
  data.mass = bodyMass;
  body->SetMassData(&data);
}

void Rigidbody2D::SyncToBody() {
  if (!body) return;
  const Vector3 p = transform().position();
  const float r = transform().rotation();
  // Equal to the pose last agreed on means that no code moved the transform. Without this test
  // each sync would teleport the body and keep it from ever sleeping.
  if (p == syncedPosition && r == syncedRotation) return;
  body->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
  body->SetAwake(true);
  syncedPosition = p;
  syncedRotation = r;
}

void Rigidbody2D::SyncFromBody() {
  if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) return;
  const b2Vec2 p = body->GetPosition();
  transform().SetPosition({p.x, p.y, transform().position().z});
  transform().SetRotation(body->GetAngle() * Mathf::Rad2Deg);
  // Read back from the transform, not the body, so that rounding in the conversion is not taken
  // for a move by code in SyncToBody.
  syncedPosition = transform().position();
  syncedRotation = transform().rotation();
}

void Rigidbody2D::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Find();
  if (!system) return;
  system->Register(*this);
  // The body has to exist before AdoptColliders, which rebuilds the fixtures that are to ride on
  // it.
  CreateBody();
  AdoptColliders();
}

void Rigidbody2D::OnDisable() {
  if (!body) return;
  // Remember the motion for when the component comes back.
  storedVelocity = velocity();
  storedAngularVelocity = angularVelocity();
  std::vector<Collider2D*> riders = colliders;
  // DestroyBody clears the attachment list, so the riders are kept here for the second loop; each
  // reference is tested again before use.
  std::vector<Ref<Collider2D>> refs(riders.begin(), riders.end());
  for (auto& c : refs) {
    if (c) c->DestroyFixtures();
  }
  DestroyBody();
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->Unregister(*this);
  // Colliders that stay behind fall back to static bodies of their own.
  if (gameObject().isBeingDestroyed()) return;
  for (auto& c : refs) {
    if (c) c->CreateFixtures();
  }
}

// Needs a physics system, which OnEnable has checked. Mass is not part of the definition:
// UpdateMass applies it as colliders attach.
void Rigidbody2D::CreateBody() {
  PhysicsSystem* system = PhysicsSystem::Find();
  b2BodyDef def;
  def.type = ToB2(type);
  const Vector3 p = transform().position();
  def.position.Set(p.x, p.y);
  def.angle = transform().rotation() * Mathf::Deg2Rad;
  def.linearVelocity.Set(storedVelocity.x, storedVelocity.y);
  def.angularVelocity = storedAngularVelocity * Mathf::Deg2Rad;
  def.gravityScale = gravity;
  def.linearDamping = linearDrag;
  def.angularDamping = rotationalDrag;
  def.fixedRotation = fixedRotation;
  def.bullet = bullet;
  body = system->World().CreateBody(&def);
  ForgetRiderSyncs();
  // The body starts at the transform's pose, so the next SyncToBody finds nothing to move.
  syncedPosition = p;
  syncedRotation = transform().rotation();
}

void Rigidbody2D::DestroyBody() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->DestroyBody(body);
  body = nullptr;
  steps.Forget();
  colliders.clear();
  ForgetRiderSyncs();
}

void Rigidbody2D::OnDestroy() {
  // A disabled rigidbody has no body but still stands between the colliders below it and any
  // rigidbody further up; once it is gone they may ride that one.
  ForgetRiderSyncs();
}

// Which rigidbody carries a collider can only change for the colliders on this object and below.
void Rigidbody2D::ForgetRiderSyncs() {
  for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>(true)) {
    collider->ForgetSync();
  }
}

void Rigidbody2D::AdoptColliders() {
  // Colliders enabled before this body rode on static bodies of their own; move them here.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    // A collider whose nearest rigidbody is another one stays with that one.
    if (c->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
    if (c->attachedRigidbody() != this) c->RebuildFixtures();
  }
}

}  // namespace engine
