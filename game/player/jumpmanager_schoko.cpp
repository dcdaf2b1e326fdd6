/*
 * Ends a wall slide with a turn before the base class handles the landing or jump; without a
 * SpeedmanagerSchoko both act as in the base.
 */
#include "game/player/jumpmanager_schoko.h"

#include "game/player/player.h"
#include "game/player/run_speed.h"
#include "game/player/speedmanager_schoko.h"

namespace game {

void JumpmanagerSchoko::Awake() {
  Jumpmanager::Awake();
  if (!speedmanagerSchoko && player && player->speedManager) {
    speedmanagerSchoko = dynamic_cast<SpeedmanagerSchoko*>(player->speedManager.get());
  }
}

void JumpmanagerSchoko::SetGrounded() {
  if (speedmanagerSchoko && speedmanagerSchoko->wallSliding) speedmanagerSchoko->TurnOnWall();
  Jumpmanager::SetGrounded();
}

void JumpmanagerSchoko::jump() {
  if (speedmanagerSchoko && speedmanagerSchoko->wallSliding) {
    speedmanagerSchoko->TurnOnWall();
    // Based on originalSpeed, not the current speed, so wall jumps in a row do not multiply up.
    speedmanagerSchoko->SetToSpeed(RunSpeed::kWallJumpFactor * speedmanagerSchoko->originalSpeed);
  }
  Jumpmanager::jump();
}

}  // namespace game
