#include "game/elements/hazards/saw_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "game/level/game_manager.h"

namespace game {

namespace {

float Length(engine::Vector2 a, engine::Vector2 b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

engine::Vector2 SawMotion::PointAt(const std::vector<engine::Vector2>& path, bool closed,
                                   bool pingPong, float distance) {
  if (path.empty()) return {};
  if (path.size() == 1) return path.front();
  std::vector<engine::Vector2> points = path;
  if (closed) points.push_back(path.front());
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Length(points[i - 1], points[i]);
  if (total <= 0) return path.front();
  float d = distance;
  if (!closed && pingPong) {
    d = std::fmod(d, 2 * total);
    if (d > total) d = 2 * total - d;
  } else {
    d = std::fmod(d, total);
  }
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = Length(points[i - 1], points[i]);
    if (d <= segment && segment > 0) {
      const float t = d / segment;
      return {points[i - 1].x + (points[i].x - points[i - 1].x) * t,
              points[i - 1].y + (points[i].y - points[i - 1].y) * t};
    }
    d -= segment;
  }
  return points.back();
}

// A saw's Start comes before or after the first step of the frame that built it, depending on
// how that frame falls; the step before its making does not.
void SawMotion::Awake() {
  builtAt = engine::Time::fixedTimeAsDouble();
}

void SawMotion::Start() {
  if (pathId != 0) FindPath();
  startRotation = transform().rotation();
  if (engine::SceneObject* level = gameObject().parent())
    FarRest::Of(*level).Add(*this, *this, Reach());
}

engine::Rect SawMotion::Reach() const {
  const engine::Vector3 at = transform().position();
  float x0 = at.x, y0 = at.y, x1 = at.x, y1 = at.y;
  if (speed > 0) {
    for (const engine::Vector2 p : path) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  // The blade's circle grows with the object's scale; a unit of slack covers any collider the
  // map gives it beside.
  const engine::Vector3 scale = transform().lossyScale();
  const float reach = std::max(std::fabs(scale.x), std::fabs(scale.y)) + 1;
  return {x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach};
}

void SawMotion::RestFar() {
  RestHooks(kFixedUpdateHook);
  CountAsRestingMover(isActiveAndEnabled());
}

void SawMotion::WakeNear() {
  if (!Resting(kFixedUpdateHook)) return;
  WakeHooks(kFixedUpdateHook);
  CountAsRestingMover(false);
  // Woken in a frame's Update, after its steps: this is where the last of them put the saw.
  Place();
}

// A disabled saw makes no moves, resting or not.
void SawMotion::OnEnable() {
  CountAsRestingMover(Resting(kFixedUpdateHook));
}

void SawMotion::OnDisable() {
  CountAsRestingMover(false);
}

void SawMotion::CountAsRestingMover(bool on) {
  if (on == countedResting || (on && !Moves())) return;
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Find();
  if (!physics) return;
  countedResting = on;
  if (on) {
    physics->BeginRestingMover();
  } else {
    physics->EndRestingMover();
  }
}

SawPathIndex& SawPathIndex::Of(engine::SceneObject& level) {
  if (SawPathIndex* index = level.GetComponent<SawPathIndex>()) return *index;
  auto& index = level.AddComponent<SawPathIndex>();
  // The first of two paths with one id wins, as a map editor's ids are meant to be unique.
  for (SawPath* path : level.GetComponentsInChildren<SawPath>(true)) {
    index.byId.emplace(path->mapId, path);
  }
  return index;
}

const SawPath* SawPathIndex::Find(int mapId) const {
  const auto found = byId.find(mapId);
  return found == byId.end() ? nullptr : found->second;
}

void SawMotion::FindPath() {
  engine::SceneObject* level = gameObject().parent();
  if (!level) return;
  const SawPath* found = SawPathIndex::Of(*level).Find(pathId);
  if (!found) return;
  const engine::Vector2 origin = found->transform().position();
  path.clear();
  for (engine::Vector2 p : found->points) path.push_back({origin.x + p.x, origin.y + p.y});
  closed = found->closed;
}

void SawMotion::FixedUpdate() {
  Place();
}

void SawMotion::Place() {
  const double step = engine::Time::kFixedStep;
  const long long steps = std::llround((engine::Time::fixedTimeAsDouble() - builtAt) / step);
  // Held back at the start by as long as the run's release waits after its countdown, so a saw
  // meets the released run where it would have met it at the countdown's end.
  const double seconds =
      std::max(0.0, static_cast<double>(steps) * step - GameManager::kReleaseDelay);
  const float angle = startRotation + static_cast<float>(rotationSpeed * seconds);
  engine::Vector2 at = transform().position();
  if (speed > 0 && path.size() >= 2) {
    at = PointAt(path, closed, pingPong, static_cast<float>(speed * seconds));
  }
  if (body) {
    body->MovePosition(at);
    body->MoveRotation(angle);
    return;
  }
  transform().SetRotation(angle);
  transform().SetPosition(engine::Vector3{at.x, at.y, transform().position().z});
}

}  // namespace game
