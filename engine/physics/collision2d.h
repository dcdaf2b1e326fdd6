#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;         // world position
  Vector2 normal;        // unit, from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

// What a collision callback learns about the contact. The pointers are valid for the duration
// of the callback only; keep a Ref if the object is needed later.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // this object's collider in the contact
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, or null when static
  Rigidbody2D* otherRigidbody = nullptr;  // this object's body, or null when static
  // Contact points at the moment the contact began; empty in exit callbacks.
  std::vector<ContactPoint2D> contacts;
  // The other body's velocity minus this one's, in m/s, when the callback was prepared.
  Vector2 relativeVelocity;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
  // The first contact's normal (from the other collider towards this one), or zero.
  Vector2 normal() const { return contacts.empty() ? Vector2{} : contacts.front().normal; }
};

}  // namespace engine
