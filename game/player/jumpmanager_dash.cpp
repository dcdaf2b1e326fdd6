/*
 * Adds a sideways teleport to the base jump step. The base reads the finger and gets the first
 * chance at the tap; then a fresh press in mid-air is checked against the character's state and
 * its surroundings. A dash that passes moves the character at once, stops its motion and leaves an
 * effect of one random tint at both ends. A dash raises dashCounter and standing on ground clears
 * it.
 */
#include "game/player/jumpmanager_dash.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/helper.h"
#include "game/player/body_cast.h"
#include "game/player/input_manipulation.h"
#include "game/player/jump_timing.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"

namespace game {

namespace {

constexpr const char* kJumpLeafName = "JumpLeaf";
constexpr float kTeleportParticleSeconds = 1;

// Hue, saturation and value in [0, 1] to an opaque colour.
engine::Color FromHsv(float h, float s, float v) {
  // Hue picks one of six sectors and f is the place within it. With h 0.5, s 1 and v 1, i is 3 and
  // f is 0, which gives (0, 1, 1). A hue of exactly 1 makes i 6, and % 6 folds it back to sector
  // 0.
  const float i = std::floor(h * 6);
  const float f = h * 6 - i;
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

}  // namespace

void JumpmanagerDash::TapStep() {
  Jumpmanager::TapStep();
  if (finger.pressed && !IsTouchOverGui() && MayDash() && !WouldDashCollide()) {
    // Uses up the tap; left waiting, it could still turn into a jump at a later step.
    timeLastMousePress = JumpTiming::kNone;
    timeLastValidJump = engine::Time::time();
    Dash();
    OnDash.Invoke();
  }
  if (player && player->grounded) dashCounter = 0;
}

bool JumpmanagerDash::MayDash() const {
  if (InputManipulation::WaitingTutorial() || !player) return false;
  if (!JumpTiming::LongEnoughOffGround(engine::Time::time(), timeLastGroundendExit,
                                       jumpInputBuffering)) {
    return false;
  }
  return !player->grounded && !player->onWall && touchingJumps.empty() && !player->dead &&
         dashCounter <= 0 && onRainBowMass <= 0;
}

bool JumpmanagerDash::WouldDashCollide() const {
  const engine::Collider2D* body = BodyCollider();
  if (!body || !player) return true;
  const float direction =
      player->speedManager ? static_cast<float>(player->speedManager->direction) : 1;
  // One unit more than the dash itself: with dashDistance 2, a wall 2.5 units ahead already
  // refuses it.
  const float reach = dashDistance + 1;
  if (BodyCast::Cast(*body, {direction, 0}, reach, false)) return true;
  if (BodyCast::Cast(*body, {0, -1}, dashMinHeight, false)) return true;
  const engine::Vector2 velocity = rb ? rb->velocity() : engine::Vector2{};
  // Sweeps along the current motion too, so a leaf on the flight path keeps the tap from being
  // spent on a dash.
  for (engine::Collider2D* hit : BodyCast::CastAll(*body, velocity, reach, true, 3)) {
    if (hit->gameObject().name == kJumpLeafName) return true;
  }
  return false;
}

void JumpmanagerDash::Dash() {
  ++dashCounter;
  const float direction =
      player && player->speedManager ? static_cast<float>(player->speedManager->direction) : 1;
  const engine::Vector2 offset{direction * dashDistance, 0};
  const engine::Color tint =
      FromHsv(engine::Random::value(), engine::Random::value(), engine::Random::value());
  engine::Transform& character = player ? player->transform() : transform();
  SpawnTeleportParticle(character.position(), tint);
  character.Translate(offset);
  // Drops the speed from before the dash, so a long fall does not carry on at the new place.
  if (rb) rb->SetVelocity({0, 0});
  SpawnTeleportParticle(character.position(), tint);
}

void JumpmanagerDash::SpawnTeleportParticle(engine::Vector2 at, engine::Color tint) {
  if (!teleportParticle) return;
  engine::SceneObject& made = teleportParticle.Instantiate(at);
  if (auto* sprite = made.GetComponentInChildren<engine::SpriteRenderer>(true))
    sprite->color = tint;
  engine::Ref<engine::SceneObject> effect(made);
  // The effect has no script of its own, so the controller times its end.
  StartCoroutine(Helper::DoLater(
      [effect] {
        // The effect may be gone before its second is over, for instance along with its scene.
        if (effect) engine::SceneObject::Destroy(effect.get());
      },
      kTeleportParticleSeconds));
}

}  // namespace game
