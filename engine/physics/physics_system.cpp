#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tilemap_collider2d.h"

namespace engine {
namespace {

// Box2D's usual iteration counts; fewer lets stacked bodies sink.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Nulls the entry instead of erasing it, so a walk over the list by index survives callbacks
// that disable other colliders.
template <class T>
void Forget(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) *it = nullptr;
}

}  // namespace

PhysicsSystem::PhysicsSystem()
    : world(std::make_unique<b2World>(b2Vec2{kDefaultGravity.x, kDefaultGravity.y})),
      cellOutlines(std::make_unique<CellOutlineCache>()) {
  world->SetContactListener(&contacts);
  Transform::SetWatchHook(&PhysicsSystem::OnWatchedChange);
}

PhysicsSystem::~PhysicsSystem() {
  Transform::SetWatchHook(nullptr);
  contacts.SetSilent(true);
  world.reset();
}

PhysicsSystem* PhysicsSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

Vector2 PhysicsSystem::gravity() const {
  const b2Vec2 g = world->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 value) {
  world->SetGravity({value.x, value.y});
}

void PhysicsSystem::BeginFixedStep() {
  for (Rigidbody2D* body : rigidbodies) {
    if (body) body->BeginStepPose();
  }
}

void PhysicsSystem::EndFixedStep() {
  for (Rigidbody2D* body : rigidbodies) {
    if (body) body->EndStepPose();
  }
}

float PhysicsSystem::StepFraction() {
  const Engine::Clocks& c = Engine::Current().clocks;
  return Mathf::Clamp01(static_cast<float>((c.time - c.fixedTime) / Time::kFixedStep));
}

void PhysicsSystem::BeginDraw() {
  // All poses first: a body carried by another is drawn where its own steps put it.
  const float fraction = StepFraction();
  drawnPoses.clear();
  for (Rigidbody2D* body : rigidbodies) {
    if (!body) continue;
    if (std::optional<Pose2D> drawn = body->DrawnPose(fraction))
      drawnPoses.push_back({body, *drawn});
  }
  placedForDrawing.clear();
  for (const auto& [body, drawn] : drawnPoses) {
    Transform& t = body->transform();
    placedForDrawing.push_back({&t, t.SaveLocal()});
    t.PlaceForDrawing(drawn.position, drawn.rotation);
  }
}

void PhysicsSystem::EndDraw() {
  for (auto it = placedForDrawing.rbegin(); it != placedForDrawing.rend(); ++it) {
    it->first->RestoreLocal(it->second);
  }
  placedForDrawing.clear();
}

Vector3 PhysicsSystem::DrawnPosition(const Transform& transform) {
  const Rigidbody2D* body = transform.gameObject().GetComponentInParent<Rigidbody2D>();
  if (!body || !body->isActiveAndEnabled()) return transform.position();
  const Pose2D now = body->pose();
  const std::optional<Pose2D> drawn = body->DrawnPose(now, StepFraction());
  if (!drawn) return &body->transform() == &transform ? now.position : transform.position();
  if (&body->transform() == &transform) return drawn->position;
  // Carried points keep their place on the body.
  const Vector3 offset = transform.position() - now.position;
  const float turn = (drawn->rotation - now.rotation) * Mathf::Deg2Rad;
  if (turn == 0) return drawn->position + offset;
  const float c = std::cos(turn), s = std::sin(turn);
  return {drawn->position.x + offset.x * c - offset.y * s,
          drawn->position.y + offset.x * s + offset.y * c, drawn->position.z + offset.z};
}

void PhysicsSystem::FixedStep(double dt) {
  SyncTransformsToBodies();
  if (countStepTime) {
    const auto start = std::chrono::steady_clock::now();
    StepWorld(static_cast<float>(dt));
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    StepWorld(static_cast<float>(dt));
  }
  SyncBodiesToTransforms();
  contacts.Dispatch();
  CompactColliders();
  std::erase(rigidbodies, nullptr);
}

void PhysicsSystem::StepWorld(float dt) {
  // What the step itself does first when a body was moved by code since the last step. (Box2D
  // hands out its contact manager only as const; between steps the world is not locked.)
  if (restingMovers > 0)
    const_cast<b2ContactManager&>(world->GetContactManager()).FindNewContacts();
  world->Step(dt, kVelocityIterations, kPositionIterations);
}

namespace {
// Steps in a row a collider must find nothing to do before it rests: colliders on things that
// move now and then keep syncing instead of resting and waking all the time.
constexpr int kQuietStepsBeforeRest = 30;
}  // namespace

void PhysicsSystem::SyncTransformsToBodies() {
  for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
    if (rigidbodies[i]) rigidbodies[i]->SyncToBody();
  }
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (!syncing[i]) {
      // Most colliders rest: a byte search skips them many at a time. (A sync may register
      // colliders and move the list, so it is looked up afresh.)
      const std::uint8_t* flags = syncing.data();
      const void* next = std::memchr(flags + i, 1, syncing.size() - i);
      if (!next) break;
      i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - flags);
    }
    Collider2D* collider = colliders[i];
    if (!collider || !syncing[i]) continue;
    collider->SyncToBody();
    if (collider->QuietSteps() >= kQuietStepsBeforeRest) Rest(i);
  }
}

void PhysicsSystem::Rest(std::size_t index) {
  Collider2D& collider = *colliders[index];
  collider.Rest();
  syncing[index] = 0;
  ++restingCount;
}

void PhysicsSystem::WakeUp(Collider2D& collider) {
  if (collider.IsResting()) --restingCount;
  collider.WakeUp();
  if (collider.physicsIndex < colliders.size() && colliders[collider.physicsIndex] == &collider) {
    syncing[collider.physicsIndex] = 1;
  }
}

// A collider rests on the transforms from its own object up to the root, so the ones resting on
// `changed` lie in its subtree: the search costs the subtree, not every resting collider of the
// world (a level of many thousand coins moved one transform at a time).
void PhysicsSystem::OnWatchedChange(const Transform& changed) {
  PhysicsSystem* system = Find();
  if (!system || system->restingCount == 0) return;
  const SceneObject& object = changed.gameObject();
  for (Collider2D* collider : object.GetComponentsInChildren<Collider2D>(true)) {
    if (collider->IsResting() && collider->RestsOn(object)) system->WakeUp(*collider);
  }
}

void PhysicsSystem::CompactColliders() {
  if (!colliderHoles) return;
  colliderHoles = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (!colliders[i]) continue;
    colliders[kept] = colliders[i];
    syncing[kept] = syncing[i];
    colliders[kept]->physicsIndex = kept;
    ++kept;
  }
  colliders.resize(kept);
  syncing.resize(kept);
}

void PhysicsSystem::SyncBodiesToTransforms() {
  for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
    if (rigidbodies[i]) rigidbodies[i]->SyncFromBody();
  }
}

void PhysicsSystem::DestroyFixture(b2Body& body, b2Fixture* fixture) {
  contacts.SetSilent(true);
  body.DestroyFixture(fixture);
  contacts.SetSilent(false);
}

void PhysicsSystem::DestroyBody(b2Body* body) {
  if (!body) return;
  contacts.SetSilent(true);
  world->DestroyBody(body);
  contacts.SetSilent(false);
}

void PhysicsSystem::Register(Collider2D& collider) {
  const std::size_t at = collider.physicsIndex;
  if (at < colliders.size() && colliders[at] == &collider) return;
  collider.physicsIndex = colliders.size();
  colliders.push_back(&collider);
  syncing.push_back(1);
}

void PhysicsSystem::Unregister(Collider2D& collider) {
  if (collider.IsResting()) WakeUp(collider);
  const std::size_t at = collider.physicsIndex;
  if (at < colliders.size() && colliders[at] == &collider) {
    colliders[at] = nullptr;
    colliderHoles = true;
  }
}

void PhysicsSystem::Register(Rigidbody2D& rigidbody) {
  if (std::find(rigidbodies.begin(), rigidbodies.end(), &rigidbody) == rigidbodies.end()) {
    rigidbodies.push_back(&rigidbody);
  }
}

void PhysicsSystem::Unregister(Rigidbody2D& rigidbody) {
  Forget(rigidbodies, &rigidbody);
}

}  // namespace engine
