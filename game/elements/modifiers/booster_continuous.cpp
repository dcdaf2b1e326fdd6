/*
 * Reports the character's entries and exits to the speed manager and keeps no state itself. Both
 * handlers use the same CharacterOf test, so a sensor collider can't unbalance the two calls.
 */
#include "game/elements/modifiers/booster_continuous.h"

#include "game/elements/modifiers/character_contact.h"
#include "game/player/speedmanager.h"

namespace game {

void BoosterContinuous::OnTriggerEnter2D(engine::Collider2D& other) {
  Player* player = CharacterOf(other);
  if (player && player->speedManager) player->speedManager->HitBoosterContinuous();
}

void BoosterContinuous::OnTriggerExit2D(engine::Collider2D& other) {
  Player* player = CharacterOf(other);
  if (player && player->speedManager) player->speedManager->LeftBoosterContinuous();
}

}  // namespace game
