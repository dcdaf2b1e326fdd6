/*
 * Runs the character horizontally and turns it at walls. Each physics step drives the body towards
 * the target speed, then lets extra speed decay on the ground and applies the booster floor.
 * Trigger contacts are counted: entering a wall may turn the character, and leaving the last one
 * starts a delay that ends the wall state.
 */
#include "game/player/speedmanager.h"

#include <cstdio>

#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/helper.h"
#include "game/player/player.h"
#include "game/player/player_hooks.h"
#include "game/player/run_speed.h"

namespace game {

// Only ever raises the speed; Reset and Restore are the ways to set a lower one directly.
void Speedmanager::SetToSpeed(float newSpeed) {
  speed = std::max(speed, newSpeed);
}

void Speedmanager::HitBoosterOnce() {
  speed = RunSpeed::AtLeast(speed, RunSpeed::kBoosterOnceFactor, originalSpeed);
}

void Speedmanager::HitLeaf() {
  speed = RunSpeed::AtLeast(speed, RunSpeed::kTurnFactor, originalSpeed);
}

bool Speedmanager::IsWall(const engine::Collider2D& c) {
  return !c.isTrigger() && !c.usedByEffector();
}

void Speedmanager::Awake() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
  // Measured while the splash is still at its template place, because PlaceWallSplash later moves
  // it out into the level.
  if (wallSplashAnimator && player) {
    const engine::Vector2 splash = wallSplashAnimator->transform().position();
    const engine::Vector2 self = player->transform().position();
    wallSplashOffset = splash - self;
  }
}

// Climbs from the splash through its parents; meeting the character, which is the controller's
// parent, means it has not left. A splash already being destroyed counts as not left, so OnDestroy
// does not destroy it twice.
bool Speedmanager::LeftTheCharacter(const engine::SceneObject& splash,
                                    const engine::SceneObject& controller) {
  const engine::SceneObject* character = controller.parent() ? controller.parent() : &controller;
  for (const engine::SceneObject* o = &splash; o; o = o->parent()) {
    if (o == character) return false;
  }
  return !splash.isBeingDestroyed();
}

void Speedmanager::OnDestroy() {
  // After its first use the splash lives in the level; it goes with the character that made it.
  // Until then it is the character's child and dies with it.
  if (wallSplashAnimator && LeftTheCharacter(wallSplashAnimator->gameObject(), gameObject())) {
    engine::SceneObject::Destroy(&wallSplashAnimator->gameObject());
  }
}

void Speedmanager::FixedUpdate() {
  WriteDebugSpeed();
  DriveBody();
  // At base 8, a speed of 16 decays to 15.2 in one step. The booster floor comes after the decay,
  // so on a booster the step never ends below 13.6.
  if (player && player->grounded) speed = RunSpeed::Decay(speed, originalSpeed);
  speed = RunSpeed::BoosterFloor(speed, originalSpeed, onBooster);
}

void Speedmanager::WriteDebugSpeed() {
  writeCounter = (writeCounter + 1) % 10;
  if (writeCounter != 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "Speed: %g", RunSpeed::Truncated(speed));
  PlayerHooks::SetDebugSpeedText(text);
}

void Speedmanager::DriveBody() {
  engine::Rigidbody2D* body = player ? player->rigidbody.get() : nullptr;
  // A body that is not dynamic is left alone. For a dynamic one only x is changed, so jumps and
  // gravity keep their vertical velocity.
  if (!body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  engine::Vector2 v = body->velocity();
  v.x = RunSpeed::StepVelocityX(v.x, speed, direction, player->onWall);
  body->SetVelocity(v);
}

void Speedmanager::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsWall(other) || !player) return;
  player->onWall = true;
  ++onWallCollisionCounter;
  PlayerHooks::SetDebugIndicator("OnWall", true);
  // The contact is counted even when no turn follows, so that the exits balance.
  if (TimeToTurnOnWall()) TurnOnWall();
}

void Speedmanager::OnTriggerExit2D(engine::Collider2D& other) {
  if (!IsWall(other)) return;
  if (onWallCollisionCounter > 0) --onWallCollisionCounter;
  if (onWallCollisionCounter != 0 || !isActiveAndEnabled()) return;
  // Leaving a wall again restarts the full buffer; an older delay still running would end the wall
  // state too early.
  if (lastDelayedDeWall.IsRunning()) StopCoroutine(lastDelayedDeWall);
  if (gameObject().activeInHierarchy()) lastDelayedDeWall = StartCoroutine(DelayedDeWall());
}

engine::Routine Speedmanager::DelayedDeWall() {
  co_await Helper::StepSeconds(onWallBuffering);
  // A wall touched during the wait has raised the counter again, and then the wall state must
  // stay.
  if (onWallCollisionCounter == 0) ExitWall();
  lastDelayedDeWall = engine::Coroutine();
}

// Touching a second block of the same wall 0.05 s after a turn must not turn the character back
// into it.
bool Speedmanager::TimeToTurnOnWall() {
  return engine::Time::time() - lastTriggerTime > 0.1f;
}

void Speedmanager::TurnOnWall() {
  lastTriggerTime = engine::Time::time();
  // Flipped first, because the splash, the particles and the mirroring below all use the new
  // direction. Turned comes last, so its listeners see the finished turn, with a speed of at least
  // 9.6 at base 8.
  direction = -direction;
  PlaceWallSplash();
  if (player && player->walkParticles) {
    player->walkParticles->transform().SetLocalScale({static_cast<float>(direction), 1, 0});
  }
  if (player && player->playerAnimator) player->playerAnimator->SetTrigger("turn");
  if (player) player->Mirror({static_cast<float>(direction), 1, 0});
  speed = RunSpeed::AtLeast(speed, RunSpeed::kTurnFactor, originalSpeed);
  Turned.Invoke();
}

void Speedmanager::PlaceWallSplash() {
  if (!wallSplashAnimator || !player) return;
  engine::SceneObject& splash = wallSplashAnimator->gameObject();
  const engine::Vector2 at = player->transform().position();
  // Left behind in the level rather than carried along by the character.
  splash.SetParent(player->gameObject().parent(), true);
  splash.transform.SetPosition(
      {at.x + wallSplashOffset.x * static_cast<float>(direction), at.y + wallSplashOffset.y, 0});
  splash.transform.SetLocalScale({static_cast<float>(direction), 1, 1});
  wallSplashAnimator->SetTrigger("onWall");
}

void Speedmanager::Reset() {
  speed = originalSpeed;
  direction = 1;
  onBooster = 0;
  if (player && player->walkParticles) player->walkParticles->transform().SetLocalScale({1, 1, 1});
  onWallCollisionCounter = 0;
}

// Takes the speed as given, even below the current one, and mirrors the looks without the splash,
// turn animation or Turned event of a real turn.
void Speedmanager::Restore(int newDirection, float newSpeed) {
  speed = newSpeed;
  direction = newDirection;
  MirrorTo(newDirection);
}

void Speedmanager::MirrorTo(int newDirection) {
  const engine::Vector3 scale{static_cast<float>(newDirection), 1, 0};
  if (player && player->walkParticles) player->walkParticles->transform().SetLocalScale(scale);
  if (player) player->Mirror(scale);
}

void Speedmanager::ExitWall() {
  if (player) player->onWall = false;
  PlayerHooks::SetDebugIndicator("OnWall", false);
}

}  // namespace game
