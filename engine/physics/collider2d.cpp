/*
 * Keeps a collider's Box2D fixtures in step with its transform, hierarchy and settings.
 * CreateFixtures picks the carrying body, computes the frame and attaches the shapes;
 * DestroyFixtures undoes all of it, and a rebuild is one after the other. SyncToBody compares the
 * parent chain with what RememberSync stored, then does nothing, moves the static body or
 * rebuilds. The body, rigidbody, frame and fixtures belong together and are replaced as a set.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused, so a contact pair's key cannot come to mean a newer collider.
std::uint64_t nextColliderId = 0;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}

// The rigidbody whose body this collider should ride on: the nearest one up the hierarchy,
// provided it currently has a body.
Rigidbody2D* FindCarrier(const SceneObject& object) {
  Rigidbody2D* rb = object.GetComponentInParent<Rigidbody2D>();
  return rb && rb->Body() ? rb : nullptr;
}

// frame := local placement of `object` (translate, rotate, scale) applied after frame.
void PrependLocal(ShapeFrame& f, const Transform& object) {
  const Vector3 s = object.localScale();
  const float r = object.localRotation() * Mathf::Deg2Rad;
  const float c = std::cos(r), sn = std::sin(r);
  // Rotation times scale: 90 degrees with scale (2, 3) sends local x to (0, 2) and local y to (-3,
  // 0).
  const float a00 = c * s.x, a01 = -sn * s.y, a10 = sn * s.x, a11 = c * s.y;
  const Vector3 p = object.localPosition();
  // The copy carries the offset over unchanged, because Point adds it before the matrix applies.
  ShapeFrame out = f;
  out.m00 = a00 * f.m00 + a01 * f.m10;
  out.m01 = a00 * f.m01 + a01 * f.m11;
  out.m10 = a10 * f.m00 + a11 * f.m10;
  out.m11 = a10 * f.m01 + a11 * f.m11;
  out.t = {a00 * f.t.x + a01 * f.t.y + p.x, a10 * f.t.x + a11 * f.t.y + p.y};
  f = out;
}

}  // namespace

Vector2 ShapeFrame::Point(Vector2 local) const {
  const Vector2 p = offset + local;
  return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y};
}

float ShapeFrame::Radius(float radius) const {
  // The length of each matrix column is the scale along that local axis, whatever the rotation or
  // mirroring.
  const float sx = std::sqrt(m00 * m00 + m10 * m10);
  const float sy = std::sqrt(m01 * m01 + m11 * m11);
  return radius * std::max(sx, sy);
}

Collider2D::Collider2D() : id(++nextColliderId) {}

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool value) {
  if (trigger == value) return;
  trigger = value;
  ShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
  if (shapeOffset == value) return;
  shapeOffset = value;
  ShapeChanged();
}

// Updates the fixtures in place, so contacts are not ended as they are by a rebuild. Box2D keeps
// the old friction and restitution for contacts that already exist.
void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& value) {
  material = value;
  for (b2Fixture* f : fixtures) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
  }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return rigidbody.get();
}

Rect Collider2D::bounds() const {
  if (fixtures.empty()) return {};
  b2AABB box;
  // A b2AABB starts uninitialised, so a real shape has to seed it before Combine.
  fixtures.front()->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  for (b2Fixture* f : fixtures) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, body->GetTransform(), child);
      box.Combine(part);
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  for (b2Fixture* f : fixtures) {
    if (f->TestPoint(ToB2(worldPoint))) return true;
  }
  return false;
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) {
    system->Register(*this);
    CreateFixtures();
  }
}

void Collider2D::OnDisable() {
  // Goes before Unregister, since it may still wake the collider through the system that lists it.
  DestroyFixtures();
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->Unregister(*this);
}

void Collider2D::ShapeChanged() {
  if (HasFixtures()) RebuildFixtures();
}

void Collider2D::CreateFixtures() {
  PhysicsSystem* system = PhysicsSystem::Find();
  // Repeated calls do nothing while fixtures exist.
  if (!system || HasFixtures() || !isActiveAndEnabled()) return;
  syncValid = false;
  Rigidbody2D* carrier = FindCarrier(gameObject());
  b2Body* target = carrier ? carrier->Body() : CreateOwnBody(*system);
  body = target;
  // Must be set before ComputeFrame, which reads it to know where to stop climbing.
  rigidbody = carrier;
  builtFrame = ComputeFrame();
  AttachShapes(*target, builtFrame);
  if (carrier) carrier->Attach(*this);
}

void Collider2D::DestroyFixtures() {
  PhysicsSystem* system = PhysicsSystem::Find();
  if (!system || !body) return;
  // Bumped before anything else, so contact events still queued for the old fixtures no longer
  // match and are dropped.
  ++generation;
  if (resting) system->WakeUp(*this);
  syncValid = false;
  quietSteps = 0;
  // Exit callbacks run while the rigidbody is still attached, so the collision they receive can
  // name it.
  system->Contacts().EndContactsOf(*this);
  for (b2Fixture* f : fixtures) system->DestroyFixture(*body, f);
  fixtures.clear();
  // Comes after the fixture loop because destroying a body frees its fixtures too, which would
  // leave the loop with dangling pointers.
  if (ownBody) system->DestroyBody(ownBody);
  ownBody = nullptr;
  body = nullptr;
  if (Rigidbody2D* carrier = rigidbody.get()) carrier->Detach(*this);
  rigidbody.Reset();
}

void Collider2D::RebuildFixtures() {
  DestroyFixtures();
  CreateFixtures();
}

void Collider2D::SyncToBody() {
  if (!body) return;
  const bool holds = SyncStillHolds();
  quietSteps = holds && ownBody ? quietSteps + 1 : 0;
  if (holds) {
    // Nothing up the chain moved: the carrier, the frame and the target placement are the ones
    // found last time; only the body itself may have been moved by someone else.
    if (ownBody) {
      const b2Vec2 current = ownBody->GetPosition();
      if (current.x != syncPosition.x || current.y != syncPosition.y ||
          ownBody->GetAngle() != syncAngle) {
        ownBody->SetTransform({syncPosition.x, syncPosition.y}, syncAngle);
      }
    }
    return;
  }
  // Reparented under (or away from) a rigidbody since the fixtures were built.
  if (FindCarrier(gameObject()) != rigidbody.get()) {
    // A rebuild leaves the sync invalid, so the next call runs the full check again before
    // anything is remembered.
    RebuildFixtures();
    return;
  }
  const Vector3 p = transform().position();
  const float angle = transform().rotation() * Mathf::Deg2Rad;
  if (ownBody) {
    const b2Vec2 current = ownBody->GetPosition();
    if (current.x != p.x || current.y != p.y || ownBody->GetAngle() != angle) {
      ownBody->SetTransform({p.x, p.y}, angle);
    }
  }
  // Exact comparison works because the frame comes from scale and local values. On its own body it
  // holds only offset and scale, so moving the object does not rebuild, while rescaling it does.
  if (!(ComputeFrame() == builtFrame)) {
    RebuildFixtures();
    return;
  }
  RememberSync(p, angle);
}

void Collider2D::ForgetSync() {
  syncValid = false;
  if (!resting) return;
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->WakeUp(*this);
}

// Each Watch is matched by an Unwatch over the same chain in WakeUp, so syncChain has to stay
// unchanged while resting. The flag makes a second call harmless.
void Collider2D::Rest() {
  if (resting) return;
  resting = true;
  for (const ChainLink& link : syncChain) const_cast<SceneObject*>(link.object)->transform.Watch();
}

void Collider2D::WakeUp() {
  if (!resting) return;
  resting = false;
  quietSteps = 0;
  for (const ChainLink& link : syncChain) {
    const_cast<SceneObject*>(link.object)->transform.Unwatch();
  }
}

bool Collider2D::RestsOn(const SceneObject& object) const {
  for (const ChainLink& link : syncChain) {
    if (link.object == &object) return true;
  }
  return false;
}

// Walks the current parents beside the stored chain; a different object, change count or length
// makes the stored result stale.
bool Collider2D::SyncStillHolds() const {
  if (!syncValid) return false;
  // A collider riding a rigidbody moves with its body: of the carrier and what lies above it,
  // only the scale reaches the fixtures, and the carrier moves every step.
  const Rigidbody2D* rider = ownBody ? nullptr : rigidbody.get();
  // The rigidbody that carried the fixtures is gone.
  if (!ownBody && !rider) return false;
  const SceneObject* carrier = rider ? &rider->gameObject() : nullptr;
  std::size_t i = 0;
  for (const SceneObject* o = &gameObject(); o; o = o->parent(), ++i) {
    if (i == syncChain.size()) return false;
    const ChainLink& link = syncChain[i];
    // The stored pointer is only compared, not followed, so an object destroyed since then does no
    // harm here.
    if (link.object != o) return false;
    if (o == carrier) return o->transform.lossyScale() == syncCarrierScale;
    if (link.changes != o->transform.Changes()) return false;
  }
  return i == syncChain.size();
}

void Collider2D::RememberSync(Vector3 position, float angle) {
  syncChain.clear();
  for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
    syncChain.push_back({o, o->transform.Changes()});
  }
  if (!ownBody && rigidbody) syncCarrierScale = rigidbody->transform().lossyScale();
  syncPosition = {position.x, position.y};
  syncAngle = angle;
  syncValid = true;
}

ShapeFrame Collider2D::ComputeFrame() const {
  ShapeFrame frame;
  frame.offset = shapeOffset;
  // Up to the object whose body carries the fixtures; that body has its rotation and position
  // but not its scale.
  const SceneObject* top = rigidbody ? &rigidbody->gameObject() : &gameObject();
  for (const SceneObject* o = &gameObject(); o != top; o = o->parent()) {
    PrependLocal(frame, o->transform);
  }
  // Box2D bodies have no scale, so it is baked into the shapes last: a child at local x 1 under a
  // rigidbody scaled by 2 ends up at 2.
  const Vector3 s = top->transform.lossyScale();
  frame.m00 *= s.x;
  frame.m01 *= s.x;
  frame.t.x *= s.x;
  frame.m10 *= s.y;
  frame.m11 *= s.y;
  frame.t.y *= s.y;
  return frame;
}

// The body takes only world position and angle; scale reaches the fixtures through the frame.
b2Body* Collider2D::CreateOwnBody(PhysicsSystem& system) {
  b2BodyDef def;
  def.type = b2_staticBody;
  const Vector3 p = transform().position();
  def.position.Set(p.x, p.y);
  def.angle = transform().rotation() * Mathf::Deg2Rad;
  ownBody = system.World().CreateBody(&def);
  return ownBody;
}

void Collider2D::AttachShapes(b2Body& target, const ShapeFrame& frame) {
  std::vector<std::unique_ptr<b2Shape>> shapes;
  CreateShapes(frame, shapes);
  // CreateFixture clones the shape, so the temporary ones can be freed on return.
  for (const auto& shape : shapes) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = trigger;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.density = 1;
    // ContactTracker reads this back to find the collider, so a fixture must not outlive it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures.push_back(target.CreateFixture(&def));
  }
}

}  // namespace engine
