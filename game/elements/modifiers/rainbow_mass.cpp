/*
 * Tells the jump manager when the character's body enters or leaves the area. Overlapping areas
 * each report for themselves; telling first from last is left to the manager.
 */
#include "game/elements/modifiers/rainbow_mass.h"

#include "game/elements/modifiers/character_contact.h"
#include "game/player/jumpmanager.h"

namespace game {

void RainbowMass::OnTriggerEnter2D(engine::Collider2D& other) {
  Player* player = CharacterOf(other);
  if (player && player->jumpManager) player->jumpManager->HitRainBowMass();
}

void RainbowMass::OnTriggerExit2D(engine::Collider2D& other) {
  Player* player = CharacterOf(other);
  if (player && player->jumpManager) player->jumpManager->LeftRainBowMass();
}

}  // namespace game
