/*
 * Lowers gravity when the character meets a wall in the air and restores it on the way out. Being
 * asked whether to turn can itself start the slide, while turning, resetting and leaving the wall
 * each end it before the base class does its part.
 */
#include "game/player/speedmanager_schoko.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/player.h"
#include "game/player/run_speed.h"

namespace game {

// Up to 0.1 s after the trigger nothing happens; later, an airborne character starts sliding and
// gets false, a grounded one gets true.
bool SpeedmanagerSchoko::TimeToTurnOnWall() {
  const float t = engine::Time::time() - lastTriggerTime;
  const bool grounded = player && player->grounded;
  if (t > 0.1f && !grounded) StartWallSliding();
  return t > 0.1f && grounded;
}

void SpeedmanagerSchoko::StartWallSliding() {
  wallSliding = true;
  if (player) player->ignoreGravity = true;
  engine::Rigidbody2D* body = player ? player->rigidbody.get() : nullptr;
  if (body) body->SetGravityScale(wallSlidingGravityFactor);
  speed = 0;
  if (body) body->SetVelocity({0, 0});
}

void SpeedmanagerSchoko::StopSliding() {
  wallSliding = false;
  if (player) player->ignoreGravity = false;
  if (player && player->rigidbody) player->rigidbody->SetGravityScale(1);
}

void SpeedmanagerSchoko::TurnOnWall() {
  StopSliding();
  Speedmanager::TurnOnWall();
}

void SpeedmanagerSchoko::Reset() {
  StopSliding();
  Speedmanager::Reset();
}

void SpeedmanagerSchoko::ExitWall() {
  engine::Debug::Log("Turn off Wall sliding");
  StopSliding();
  Speedmanager::ExitWall();
  // Comes last, so it works on the speed the base class leaves.
  speed = RunSpeed::AtLeast(speed, RunSpeed::kWallExitFactor, originalSpeed);
}

}  // namespace game
