#pragma once

#include "engine/physics/collider2d.h"
#include "game/elements/modifiers/character_contact.h"

namespace game {

// The rule of every killing hazard: a contact of the character's solid collider kills the
// character (killing a dead one does nothing). Trigger sensors and other objects are ignored.
inline void KillingContact(engine::Collider2D& other) {
  if (Player* player = CharacterOf(other)) player->Kill();
}

}  // namespace game
