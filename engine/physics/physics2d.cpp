/*
 * Answers ray casts, shape casts and overlap tests against the Box2D world, and forwards gravity
 * to the physics system. Rays go straight to Box2D's ray cast, while boxes and circles first
 * gather fixtures by bounding box and then measure them exactly with Box2D's distance functions.
 * Fixtures pass one layer and trigger filter before they become results, and ties are settled by
 * collider Id so the order is repeatable. The single-result queries build on the same searches as
 * the full lists. Without a physics system, queries come back empty and gravity reads as the
 * default.
 */
#include "engine/physics/physics2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Casts longer than this (world units) are cut to it: Box2D's tree cannot sweep infinity.
constexpr float kLongestCast = 100000.0f;

// The fixture's user data holds the collider's address. The const_cast is needed because
// GetUserData is not a const method. A fixture without user data gives null, which Accepts turns
// away before MakeHit dereferences it.
Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool Accepts(const b2Fixture* fixture, int layerMask, bool hitTriggers) {
  const Collider2D* c = ColliderOf(fixture);
  if (!c || (fixture->IsSensor() && !hitTriggers)) return false;
  const int layer = c->gameObject().layer;
  // The range check comes first because shifting by 32 or more, or by a negative count, is
  // undefined. Mask 5 (binary 101) accepts layers 0 and 2; kAllLayers (-1) has all 32 bits set.
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

RaycastHit2D MakeHit(const b2Fixture* fixture, b2Vec2 point, b2Vec2 normal, float distance,
                     float length) {
  RaycastHit2D hit;
  hit.collider = ColliderOf(fixture);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = {point.x, point.y};
  hit.normal = {normal.x, normal.y};
  hit.distance = distance;
  // A cast of length 0 can still hit what it starts on, so the division is guarded. Distance 3 on
  // a cast of 12 gives 0.25.
  hit.fraction = length > 0 ? distance / length : 0;
  return hit;
}

// Distances are compared exactly; only equal ones fall back to the lower Id.
bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->Id() < b.collider->Id();
}

// Keeps the nearest hit per collider, then sorts nearest first.
std::vector<RaycastHit2D> NearestPerCollider(std::vector<RaycastHit2D> hits) {
  std::sort(hits.begin(), hits.end(), Nearer);
  std::vector<RaycastHit2D> out;
  // The hits are sorted, so the first one seen for a collider is its nearest and `out` stays in
  // order: A at 5, B at 3, A at 2 become A at 2, B at 3.
  for (const auto& h : hits) {
    auto same = [&](const RaycastHit2D& o) { return o.collider == h.collider; };
    if (std::none_of(out.begin(), out.end(), same)) out.push_back(h);
  }
  return out;
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(int mask, bool triggers, b2Vec2 from, float length)
      : layerMask(mask), hitTriggers(triggers), origin(from), rayLength(length) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    // -1 makes Box2D ignore this fixture and carry on with the ray at its full length.
    if (!Accepts(fixture, layerMask, hitTriggers)) return -1;
    hits.push_back(MakeHit(fixture, point, normal, fraction * rayLength, rayLength));
    return 1;  // keep going: ties are broken by creation order afterwards
  }
  std::vector<RaycastHit2D> hits;

 private:
  int layerMask;
  bool hitTriggers;
  b2Vec2 origin;
  float rayLength;
};

class FixtureCollector : public b2QueryCallback {
 public:
  FixtureCollector(int mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // Box2D reports a fixture once per child whose box matches, so a shape with several children
    // can turn up repeatedly; it is kept once.
    if (Accepts(fixture, layerMask, hitTriggers) &&
        std::find(fixtures.begin(), fixtures.end(), fixture) == fixtures.end()) {
      fixtures.push_back(fixture);
    }
    return true;
  }
  std::vector<b2Fixture*> fixtures;

 private:
  int layerMask;
  bool hitTriggers;
};

// Polygons and edges carry Box2D's skin radius; queries measure the bare geometry.
// Filled in place: an edge's proxy points into its own buffer and must not be copied away
// from it.
void SetBareProxy(b2DistanceProxy& proxy, const b2Shape& shape, int child) {
  proxy.Set(&shape, child);
  // A circle's radius is its real size and must stay.
  if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
}

// Distance between two placed shapes, 0 when they touch or overlap. With the skins already removed
// by SetBareProxy, useRadii only takes circle radii into account.
float Gap(const b2DistanceProxy& a, const b2Transform& xfA, const b2DistanceProxy& b,
          const b2Transform& xfB) {
  b2DistanceInput input;
  input.proxyA = a;
  input.proxyB = b;
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = true;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess, so it must be marked empty first.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

std::vector<b2Fixture*> FixturesNear(b2World& world, const b2AABB& box, int mask, bool triggers) {
  FixtureCollector collector(mask, triggers);
  world.QueryAABB(&collector, box);
  return collector.fixtures;
}

// Box around the whole sweep, enough because the shape moves without turning. A circle of radius
// 0.5 moved 4 along x from the origin spans x from -0.5 to 4.5. A diagonal sweep also picks up
// fixtures off its path, which CastAgainst sorts out.
b2AABB SweptBox(const b2Shape& shape, const b2Transform& start, b2Vec2 translation) {
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  b2Transform end = start;
  end.p += translation;
  shape.ComputeAABB(&b, end, 0);
  a.Combine(b);
  return a;
}

// Adds at most one hit per child of the fixture. The fixture stands still as shape A and the
// moving shape is B, so the normal points from the fixture towards the moving shape.
void CastAgainst(const b2Fixture* fixture, const b2DistanceProxy& moving, const b2Transform& start,
                 b2Vec2 direction, float length, std::vector<RaycastHit2D>& hits) {
  const b2Transform& xf = fixture->GetBody()->GetTransform();
  for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
    b2ShapeCastInput input;
    SetBareProxy(input.proxyA, *fixture->GetShape(), child);
    input.proxyB = moving;
    // Overlap at the start is settled before the sweep. No single contact point exists then, so
    // the hit carries the cast's origin and a normal facing back along the cast.
    if (Gap(input.proxyA, xf, moving, start) <= b2_epsilon) {
      hits.push_back(MakeHit(fixture, start.p, -direction, 0, length));
      continue;
    }
    input.transformA = xf;
    input.transformB = start;
    input.translationB = length * direction;
    b2ShapeCastOutput output;
    if (!b2ShapeCast(&output, &input)) continue;
    // Box2D stops a little short of contact; close the remaining gap along the cast so the
    // distance is that of touching shapes.
    b2Transform at = start;
    at.p += output.lambda * length * direction;
    const float gap = Gap(input.proxyA, xf, moving, at);
    const float facing = -b2Dot(output.normal, direction);
    // Closing a gap measured along the normal takes gap / facing along the cast: 0.01 at facing
    // 0.5 needs 0.02 more. On grazing hits the quotient would blow up, so at 0.1 or less nothing
    // is added. The result is then capped at the cast's length.
    const float extra = facing > 0.1f ? gap / facing : 0.0f;
    const float travelled = std::min(output.lambda * length + extra, length);
    hits.push_back(
        MakeHit(fixture, output.point - gap * output.normal, output.normal, travelled, length));
  }
}

RaycastHit2D ShapeCast(const b2Shape& shape, Vector2 origin, Vector2 direction, float distance,
                       int layerMask, bool hitTriggers) {
  PhysicsSystem* system = PhysicsSystem::Find();
  const Vector2 dir = direction.normalized();
  if (!system) return {};
  // Negative distances become 0, which still finds colliders overlapped at the start; infinity
  // becomes kLongestCast.
  const float length = std::min(std::max(distance, 0.0f), kLongestCast);
  b2Transform start;
  // No rotation here: MakeBox has already turned the box's vertices.
  start.Set({origin.x, origin.y}, 0);
  const b2Vec2 d{dir.x, dir.y};
  b2DistanceProxy moving;
  // The proxy points at the shape's vertices, so the shape must outlive it. The temporaries passed
  // in by BoxCast and CircleCast last until this call returns.
  SetBareProxy(moving, shape, 0);
  std::vector<RaycastHit2D> hits;
  for (b2Fixture* f :
       FixturesNear(system->World(), SweptBox(shape, start, length * d), layerMask, hitTriggers)) {
    CastAgainst(f, moving, start, d, length, hits);
  }
  if (hits.empty()) return {};
  return *std::min_element(hits.begin(), hits.end(), Nearer);
}

// The bounding box only proposes fixtures; the measured gap decides, and mere touching counts as
// overlap.
std::vector<Collider2D*> Overlapping(const b2Shape& shape, Vector2 point, int layerMask,
                                     bool hitTriggers) {
  std::vector<Collider2D*> found;
  PhysicsSystem* system = PhysicsSystem::Find();
  if (!system) return found;
  b2Transform xf;
  xf.Set({point.x, point.y}, 0);
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  b2DistanceProxy probe;
  SetBareProxy(probe, shape, 0);
  for (b2Fixture* f : FixturesNear(system->World(), box, layerMask, hitTriggers)) {
    Collider2D* c = ColliderOf(f);
    // A collider may own several fixtures, as an edge line does with one per segment. Once found,
    // its others need no measuring.
    if (std::find(found.begin(), found.end(), c) != found.end()) continue;
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2DistanceProxy other;
      SetBareProxy(other, *f->GetShape(), child);
      if (Gap(other, f->GetBody()->GetTransform(), probe, xf) > b2_epsilon) continue;
      found.push_back(c);
      break;
    }
  }
  // OverlapBox and OverlapCircle take the front element, so this order decides which collider they
  // return.
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
  return found;
}

b2PolygonShape MakeBox(Vector2 size, float angle) {
  b2PolygonShape box;
  // SetAsBox wants half extents and radians: a 2 by 1 box at 90 degrees passes 1, 0.5 and about
  // 1.571.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, {0, 0}, angle * Mathf::Deg2Rad);
  return box;
}

b2CircleShape MakeCircle(float radius) {
  b2CircleShape circle;
  circle.m_radius = radius;
  return circle;
}

}  // namespace

Vector2 Physics2D::gravity() {
  PhysicsSystem* system = PhysicsSystem::Find();
  return system ? system->gravity() : PhysicsSystem::kDefaultGravity;
}

// Does nothing without a physics system; the value is not remembered for a later one.
void Physics2D::SetGravity(Vector2 value) {
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->SetGravity(value);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, bool hitTriggers) {
  PhysicsSystem* system = PhysicsSystem::Find();
  const Vector2 dir = direction.normalized();
  const float length = std::min(distance, kLongestCast);
  // Box2D needs a ray of non-zero length. Writing !(length > 0) also turns away NaN, which length
  // <= 0 would let through.
  if (!system || dir == Vector2{} || !(length > 0)) return {};
  const b2Vec2 from{origin.x, origin.y};
  RayCollector collector(layerMask, hitTriggers, from, length);
  // The direction is a unit vector, so fraction times length in RayCollector is a distance in
  // world units.
  system->World().RayCast(&collector, from, from + length * b2Vec2{dir.x, dir.y});
  return NearestPerCollider(std::move(collector.hits));
}

// Gathers the full list and takes its front, so it agrees with RaycastAll on ties; a miss gives a
// hit that reads false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                bool hitTriggers) {
  auto hits = RaycastAll(origin, direction, distance, layerMask, hitTriggers);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, int layerMask, bool hitTriggers) {
  return ShapeCast(MakeBox(size, angle), origin, direction, distance, layerMask, hitTriggers);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask, bool hitTriggers) {
  return ShapeCast(MakeCircle(radius), origin, direction, distance, layerMask, hitTriggers);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask,
                                  bool hitTriggers) {
  auto all = OverlapBoxAll(point, size, angle, layerMask, hitTriggers);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, bool hitTriggers) {
  auto all = OverlapCircleAll(point, radius, layerMask, hitTriggers);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask, bool hitTriggers) {
  return Overlapping(MakeBox(size, angle), point, layerMask, hitTriggers);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                     bool hitTriggers) {
  return Overlapping(MakeCircle(radius), point, layerMask, hitTriggers);
}

// Without a system, the fallback borrows y from the 2D default and leaves x and z at 0.
Vector3 Physics::gravity() {
  PhysicsSystem* system = PhysicsSystem::Find();
  return system ? system->gravity3D() : Vector3{0, PhysicsSystem::kDefaultGravity.y, 0};
}

void Physics::SetGravity(Vector3 value) {
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->SetGravity3D(value);
}

}  // namespace engine
