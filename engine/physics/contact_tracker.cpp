#include "engine/physics/contact_tracker.h"

#include <box2d/box2d.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

Vector2 VelocityOf(const b2Fixture* fixture) {
  const b2Vec2 v = fixture->GetBody()->GetLinearVelocity();
  return {v.x, v.y};
}

// Every component of the collider's object, and of its rigidbody's object when that differs.
// Held as Refs: a callback may destroy any of them.
std::vector<Ref<Component>> Receivers(const Collider2D& collider) {
  std::vector<Ref<Component>> out;
  for (const auto& c : collider.gameObject().Components()) out.emplace_back(c.get());
  Rigidbody2D* rb = collider.attachedRigidbody();
  if (rb && &rb->gameObject() != &collider.gameObject()) {
    for (const auto& c : rb->gameObject().Components()) out.emplace_back(c.get());
  }
  return out;
}

Collision2D MakeCollision(Collider2D& self, Collider2D& other, Vector2 selfVelocity,
                          Vector2 otherVelocity) {
  Collision2D col;
  col.collider = &other;
  col.otherCollider = &self;
  col.rigidbody = other.attachedRigidbody();
  col.otherRigidbody = self.attachedRigidbody();
  col.relativeVelocity = otherVelocity - selfVelocity;
  return col;
}

Vector2 CurrentVelocity(const Collider2D& c) {
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb ? rb->velocity() : Vector2{};
}

}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
  Append(contact, true);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Append(contact, false);
}

void ContactTracker::Append(b2Contact* contact, bool begin) {
  if (silent) return;
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  Event e;
  e.begin = begin;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.a = {a, a->Generation(), VelocityOf(fa)};
  e.b = {b, b->Generation(), VelocityOf(fb)};
  if (begin && !e.trigger) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
      e.points.push_back({{world.points[i].x, world.points[i].y},
                          {world.normal.x, world.normal.y},
                          world.separations[i]});
    }
  }
  // Keep the pair in one orientation so that its key and callbacks do not depend on which
  // fixture Box2D happened to call A.
  if (a->Id() > b->Id()) {
    std::swap(e.a, e.b);
    for (auto& p : e.points) p.normal = -p.normal;
  }
  events.push_back(std::move(e));
}

void ContactTracker::Dispatch() {
  // Callbacks may end contacts (EndContactsOf) or queue nothing new: Box2D only reports while
  // stepping, and we are past the step.
  std::vector<Event> batch = std::move(events);
  events.clear();
  for (const Event& e : batch) Apply(e);
}

void ContactTracker::Apply(const Event& e) {
  Collider2D* a = e.a.collider.get();
  Collider2D* b = e.b.collider.get();
  // Dropped: a side was destroyed or rebuilt since Box2D reported it (its exits went out then).
  if (!a || !b || a->Generation() != e.a.generation || b->Generation() != e.b.generation) return;
  const Key key{a->Id(), b->Id()};
  if (e.begin) {
    Pair& pair = live[key];
    if (pair.fixtureContacts++ > 0) return;
    pair = {a, b, e.trigger, 1};
    SendEnter(e);
    return;
  }
  auto it = live.find(key);
  if (it == live.end() || --it->second.fixtureContacts > 0) return;
  const bool trigger = it->second.trigger;
  live.erase(it);
  SendExit(*a, *b, trigger);
}

void ContactTracker::SendEnter(const Event& e) {
  Collider2D& a = *e.a.collider;
  Collider2D& b = *e.b.collider;
  if (e.trigger) {
    for (auto& r : Receivers(a)) {
      if (r && e.b.collider) ComponentCalls::TriggerEnter(*r, *e.b.collider);
    }
    for (auto& r : Receivers(b)) {
      if (r && e.a.collider) ComponentCalls::TriggerEnter(*r, *e.a.collider);
    }
    return;
  }
  Collision2D forA = MakeCollision(a, b, e.a.velocity, e.b.velocity);
  Collision2D forB = MakeCollision(b, a, e.b.velocity, e.a.velocity);
  for (const auto& p : e.points) {
    // Box2D's normal points from a to b; each side sees it coming from the other.
    forA.contacts.push_back({p.point, -p.normal, p.separation});
    forB.contacts.push_back(p);
  }
  for (auto& r : Receivers(a)) {
    if (r && e.b.collider) ComponentCalls::CollisionEnter(*r, forA);
  }
  for (auto& r : Receivers(b)) {
    if (r && e.a.collider) ComponentCalls::CollisionEnter(*r, forB);
  }
}

void ContactTracker::SendExit(Collider2D& a, Collider2D& b, bool trigger) {
  Ref<Collider2D> refA(a), refB(b);
  if (trigger) {
    for (auto& r : Receivers(a)) {
      if (r && refB) ComponentCalls::TriggerExit(*r, b);
    }
    for (auto& r : Receivers(b)) {
      if (r && refA) ComponentCalls::TriggerExit(*r, a);
    }
    return;
  }
  const Collision2D forA = MakeCollision(a, b, CurrentVelocity(a), CurrentVelocity(b));
  const Collision2D forB = MakeCollision(b, a, CurrentVelocity(b), CurrentVelocity(a));
  for (auto& r : Receivers(a)) {
    if (r && refB) ComponentCalls::CollisionExit(*r, forA);
  }
  for (auto& r : Receivers(b)) {
    if (r && refA) ComponentCalls::CollisionExit(*r, forB);
  }
}

void ContactTracker::EndContactsOf(const Collider2D& collider) {
  const std::uint64_t id = collider.Id();
  // Collect first: exit callbacks may end further contacts.
  std::vector<Key> keys;
  for (const auto& [key, pair] : live) {
    if (key.first == id || key.second == id) keys.push_back(key);
  }
  for (const Key& key : keys) {
    auto it = live.find(key);
    if (it == live.end()) continue;
    Pair pair = it->second;
    live.erase(it);
    if (pair.a && pair.b) SendExit(*pair.a, *pair.b, pair.trigger);
  }
}

}  // namespace engine
