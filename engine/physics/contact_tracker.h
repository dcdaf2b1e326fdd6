#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collision2d.h"

namespace engine {

class Collider2D;

// Turns Box2D's fixture contacts into balanced enter/exit callbacks per pair of colliders.
// Box2D callbacks only append events; Dispatch hands them to the components after the step.
// The live pairs are kept here so that a collider losing its fixtures ends its contacts
// exactly once, whatever Box2D reports while fixtures and bodies are destroyed.
class ContactTracker : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Box2D reports nothing while fixtures or bodies are being destroyed or rebuilt by us.
  void SetSilent(bool value) { silent = value; }

  void Dispatch();
  // Sends the exits of every live contact of `collider` now, while it still exists.
  void EndContactsOf(const Collider2D& collider);
  int LiveContactCount() const { return static_cast<int>(live.size()); }

 private:
  struct Side {
    Ref<Collider2D> collider;
    std::uint32_t generation = 0;
    Vector2 velocity;
  };
  struct Event {
    bool begin = false;
    bool trigger = false;
    Side a, b;
    std::vector<ContactPoint2D> points;  // normals from a towards b
  };
  struct Pair {
    Ref<Collider2D> a, b;
    bool trigger = false;
    int fixtureContacts = 0;
  };
  using Key = std::pair<std::uint64_t, std::uint64_t>;

  void Append(b2Contact* contact, bool begin);
  void Apply(const Event& event);
  void SendEnter(const Event& event);
  void SendExit(Collider2D& a, Collider2D& b, bool trigger);

  std::vector<Event> events;
  std::map<Key, Pair> live;  // ordered: exits on destruction run in a repeatable order
  bool silent = false;
};

}  // namespace engine
