/*
 * Applies the boost through the speed manager, reports the pick-up to the achievements if they
 * exist, then takes it out of play with Destroy.
 */
#include "game/elements/modifiers/booster_once.h"

#include "game/player/speedmanager.h"
#include "game/services/achievement.h"

namespace game {

void BoosterOnce::OnCollected() {
  if (player && player->speedManager) player->speedManager->HitBoosterOnce();
  if (Achievement::instance) {
    Achievement::instance->New_Item_BoostOnce.Trigger();
    Achievement::instance->Interactables_Collected.IncreaseValue(1);
  }
  Destroy();
}

}  // namespace game
