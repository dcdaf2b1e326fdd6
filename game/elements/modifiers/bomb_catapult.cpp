/*
 * Throws the character in two stages: the contact only sets primed, and the next FixedUpdate
 * clears it and explodes once. Explode raises the body's velocity to the push, shows the spent
 * bomb and hands the pick-up to the ghost. Reset restores the ready state.
 */
#include "game/elements/modifiers/bomb_catapult.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "game/player/jumpmanager.h"

namespace game {

engine::Vector2 BombCatapult::SetToVelocity(engine::Vector2 original, engine::Vector2 minValue) {
  // The sign of m tells which way counts as faster. A push of (-12, 20.8), from a bomb at 30
  // degrees, turns (5, -3) into (-12, 20.8), but leaves the x of (-15, -3) at -15.
  auto axis = [](float o, float m) { return m > 0 ? std::max(o, m) : std::min(o, m); };
  return {axis(original.x, minValue.x), axis(original.y, minValue.y)};
}

engine::Vector2 BombCatapult::Push(float degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return {static_cast<float>(-std::sin(radians) * kPush),
          static_cast<float>(std::cos(radians) * kPush)};
}

void BombCatapult::Awake() { Show(unused); }

void BombCatapult::Reset() {
  // Cancels an explosion still waiting for its physics step.
  primed = false;
  Show(unused);
  Collectable::Reset();
}

void BombCatapult::Show(const engine::SpritePtr& sprite) {
  if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void BombCatapult::OnCollected() {
  if (player) {
    // The character counts as airborne from the contact on, before the push itself arrives.
    player->grounded = false;
    if (player->jumpManager) player->jumpManager->groundedCollisionCounter = 0;
  }
  primed = true;
}

void BombCatapult::FixedUpdate() {
  if (!primed) return;
  primed = false;
  Explode();
}

void BombCatapult::Explode() {
  engine::Debug::Log("explode");
  const engine::Vector2 push = Push(transform().rotation());
  if (player && player->rigidbody) {
    engine::Rigidbody2D& body = *player->rigidbody;
    body.SetVelocity(SetToVelocity(body.velocity(), push));
  }
  Show(used);
  DestroyLater(engine::Time::time() + kGhostDelay);
}

}  // namespace game
