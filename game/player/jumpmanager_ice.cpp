/*
 * Sets the running speed from the last noted vertical speed on the first solid ground contact,
 * then hands the contact to the base class.
 */
#include "game/player/jumpmanager_ice.h"

#include "game/player/jump_timing.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"

namespace game {

void JumpmanagerIce::GroundContactBegins(engine::Collider2D& c) {
  const bool landing = !c.isTrigger() && groundedCollisionCounter == 0;
  if (landing && player && player->speedManager) {
    Speedmanager& run = *player->speedManager;
    run.SetToSpeed(JumpTiming::IceLandingSpeed(run.originalSpeed, lastVelocityY));
  }
  // Comes last, because the landing test above needs the counter from before this contact.
  Jumpmanager::GroundContactBegins(c);
}

}  // namespace game
