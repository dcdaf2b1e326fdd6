/*
 * Composes and inverts 2D poses along the parent chain, where a level scales, then rotates, then
 * translates. World reads climb to the root, so their cost grows with depth; world setters convert
 * through the parent and store local values. The z coordinate is kept apart as a plain sum of
 * offsets, untouched by scale and rotation.
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r);
  float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner->parent();
  return p ? &p->transform : nullptr;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  Transform* t = const_cast<Transform*>(this);
  Vector2 p = local;
  while (t) {
    p = Rotate({p.x * t->localScl.x, p.y * t->localScl.y}, t->localRot);
    p = p + Vector2(t->localPos);
    t = t->parent();
  }
  return p;
}

// Undoes the levels from the root down, and within a level in reverse order. With local position
// (2, 0), scale 2 and no parent, world (6, 0) becomes (4, 0), then (2, 0). An axis scaled to 0
// cannot be inverted and gives 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 p = world;
  if (Transform* up = parent()) p = up->InverseTransformPoint(world);
  p = Rotate(p - Vector2(localPos), -localRot);
  return {localScl.x != 0 ? p.x / localScl.x : 0, localScl.y != 0 ? p.y / localScl.y : 0};
}

// Turns the vector without scaling or moving it, so its length is kept.
Vector2 Transform::TransformDirection(Vector2 local) const { return Rotate(local, rotation()); }

Vector3 Transform::position() const {
  Transform* up = parent();
  if (!up) return localPos;
  Vector2 p = up->TransformPoint(Vector2(localPos));
  return {p.x, p.y, localPos.z + up->position().z};
}

void Transform::SetPosition(Vector3 world) {
  Transform* up = parent();
  Touch();
  if (!up) {
    localPos = world;
    return;
  }
  Vector2 p = up->InverseTransformPoint(Vector2(world));
  localPos = {p.x, p.y, world.z - up->position().z};
}

void Transform::PlaceForDrawing(Vector3 worldPosition, float worldRotation) {
  Transform* up = parent();
  if (!up) {
    localPos = worldPosition;
    localRot = worldRotation;
    return;
  }
  const Vector2 p = up->InverseTransformPoint(Vector2(worldPosition));
  localPos = {p.x, p.y, worldPosition.z - up->position().z};
  localRot = worldRotation - up->rotation();
}

float Transform::rotation() const {
  Transform* up = parent();
  return up ? up->rotation() + localRot : localRot;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* up = parent();
  localRot = up ? worldDegrees - up->rotation() : worldDegrees;
  Touch();
}

Vector3 Transform::lossyScale() const {
  Transform* up = parent();
  if (!up) return localScl;
  Vector3 s = up->lossyScale();
  return {s.x * localScl.x, s.y * localScl.y, s.z * localScl.z};
}

}  // namespace engine
