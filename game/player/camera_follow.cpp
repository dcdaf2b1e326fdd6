/*
 * Moves the level camera one step per frame. Each step first gives way to a running death shake;
 * otherwise it works out `targetPos` from the character's drawn position, limits it to the height
 * band and the side boundaries, adds the dash shake and jumps there. LookForBoundaries supplies
 * the boundaries from tagged scene objects, and without them the sides are left open. `targetPos`
 * carries over from step to step, so the order in Follow matters.
 */
#include "game/player/camera_follow.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "game/core/accessibility.h"
#include "game/player/camera_rules.h"
#include "game/player/player.h"

namespace game {

namespace {

// An inactive object ends the search of its branch, so tagged children below it are not found
// either.
void CollectTagged(engine::SceneObject& o, std::string_view tag,
                   std::vector<engine::SceneObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.tag == tag) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) CollectTagged(o.GetChild(i), tag, out);
}

}  // namespace

void CameraFollow::Awake() {
  const engine::Vector3 own = transform().position();
  startPosition = {own.x, own.y, -11};
  if (!cam) cam = GetComponent<engine::Camera>();
  if (cam) startSize = cam->orthographicSize;
  targetPos = startPosition;
}

std::vector<engine::SceneObject*> CameraFollow::FindAllWithTag(std::string_view tag) {
  std::vector<engine::SceneObject*> found;
  engine::Engine& e = engine::Engine::Current();
  for (const auto& scene : e.scenes) {
    for (engine::SceneObject* root : scene->GetRootGameObjects()) CollectTagged(*root, tag, found);
  }
  // Objects kept across scene loads live in a scene of their own outside `scenes`, so it is
  // searched separately.
  if (e.dontDestroyScene) {
    for (engine::SceneObject* root : e.dontDestroyScene->GetRootGameObjects()) {
      CollectTagged(*root, tag, found);
    }
  }
  return found;
}

void CameraFollow::LookForBoundaries() {
  CalculateFrustom();
  const auto left = FindAllWithTag("CameraBoundaryLeft");
  const auto right = FindAllWithTag("CameraBoundaryRight");
  if (left.size() > 1 || right.size() > 1) {
    engine::Debug::LogError("To many Boundaries: left-" + std::to_string(left.size()) + " right-" +
                            std::to_string(right.size()));
  }
  // With several matches the first one found is used after the error is logged. With none the
  // boundary is cleared, so one from an earlier level does not linger.
  LeftBoundary =
      left.empty() ? std::nullopt : std::optional<float>(left.front()->transform.position().x);
  RightBoundary =
      right.empty() ? std::nullopt : std::optional<float>(right.front()->transform.position().x);
}

void CameraFollow::CalculateFrustom() {
  // Without a render system there is no main camera; this camera's own view stands in.
  const engine::Camera* main = engine::Camera::main();
  if (!main) main = cam.get();
  // The orthographic size is half the view's height: 7.2 at an aspect of 16:9 gives 14.4 high and
  // 25.6 wide. With no camera at all the width keeps its value, and Follow tries again on each
  // step while it is 0.
  if (main) frustomWidth = 2 * main->orthographicSize * main->aspect();
}

void CameraFollow::moveToTarget() {
  transform().SetPosition(targetPos);
}

void CameraFollow::Reset() {
  transform().SetPosition(startPosition);
  if (cam) cam->orthographicSize = startSize;
  transform().SetLocalRotation(0);
  targetPos = startPosition;
  Follow();
}

void CameraFollow::playerDeathShake(std::function<void()> callback) {
  shakeCurrentTimer = shakeDuration;
  shakeStartPos = transform().position();
  shakeCallback = std::move(callback);
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the spread
// even. About half the tries succeed, so the count of random numbers used varies, three for each
// try.
engine::Vector3 CameraFollow::InsideUnitSphere() {
  while (true) {
    const engine::Vector3 r{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                            engine::Random::Range(-1.0f, 1.0f)};
    if (r.magnitude() <= 1) return r;
  }
}

void CameraFollow::Follow() {
  // Without a followed object the whole step is skipped, including the death shake's countdown and
  // its callback.
  if (!player) return;
  if (frustomWidth == 0) CalculateFrustom();
  // While the death shake runs, the target is not updated, leaving the level is not reported and
  // the dash shake's timer stands still.
  if (RunDeathShake()) return;
  // The view follows the character where it is drawn, between physics steps, so that it moves
  // as evenly as the character does; leaving the level is judged where the game has it.
  const engine::Vector3 drawn = engine::PhysicsSystem::DrawnPosition(player->transform);
  const engine::Vector3 c = transform().position();
  FollowDeadZone(c, drawn);
  KeepInsideBoundaries(player->transform.position());
  RunTeleportShake();
  moveToTarget();
}

bool CameraFollow::RunDeathShake() {
  if (shakeCurrentTimer <= 0) return false;
  // The shake's time still runs under reduced motion, since the level's restart waits for it,
  // and its random draw is still taken, so what comes after sees the same numbers.
  const float amount = Accessibility::ReducedMotion() ? 0.0f : shakeAmount;
  // Each offset is taken from the stored start, not from the last shaken position, so the view
  // cannot drift away.
  transform().SetPosition(shakeStartPos + InsideUnitSphere() * amount);
  // With steps of 0.1 s a shake of 0.35 s lasts four steps, the timer going 0.25, 0.15, 0.05,
  // -0.05, and the callback runs in the fourth.
  shakeCurrentTimer -= engine::Time::deltaTime();
  if (shakeCurrentTimer <= 0 && shakeCallback) {
    // Taken out first: the callback may rebuild the level and start a new shake.
    auto callback = std::move(shakeCallback);
    shakeCallback = nullptr;
    callback();
  }
  // Also true on the step that ran the callback, so Follow stops there and leaves the camera where
  // the callback may have put it, for example through Reset.
  return true;
}

void CameraFollow::FollowDeadZone(engine::Vector3 c, engine::Vector3 p) {
  targetPos.x = CameraRules::DeadZone(c.x, p.x, Threshold.x, targetPos.x);
  targetPos.y = CameraRules::DeadZone(c.y, p.y, Threshold.y, targetPos.y);
  targetPos.y = CameraRules::ClampHeight(targetPos.y, MinCameraHeight, MaxCameraHeight);
}

void CameraFollow::KeepInsideBoundaries(engine::Vector3 p) {
  if (RightBoundary) {
    targetPos.x = CameraRules::ClampRight(targetPos.x, *RightBoundary, frustomWidth);
    if (CameraRules::PastRight(p.x, RightBoundary) && playerScript) playerScript->IsOutOfBounds();
  }
  // The left side is handled last, so its clamp has the final say over `targetPos.x` if the two
  // sides disagree.
  if (LeftBoundary) {
    targetPos.x = CameraRules::ClampLeft(targetPos.x, *LeftBoundary, frustomWidth);
    if (CameraRules::PastLeft(p.x, LeftBoundary) && playerScript) playerScript->IsOutOfBounds();
  }
}

void CameraFollow::RunTeleportShake() {
  if (shakeCurrentTeleportTimer <= 0) return;
  const float amount = Accessibility::ReducedMotion() ? 0.0f : shakeAmountTeleport;
  // Added after the clamps, so the dash shake may carry the view up to `shakeAmountTeleport` past
  // the height band or a boundary.
  targetPos += InsideUnitSphere() * amount;
  shakeCurrentTeleportTimer -= engine::Time::deltaTime();
}

}  // namespace game
