#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/player/player.h"

namespace game {

// The rule by which every level element knows the character in a contact: the other collider
// is solid (not a trigger) and its scene object's parent is named "Player". The character's
// trigger sensors (feet, sides) never count.
inline bool IsCharacterBody(const engine::Collider2D& c) {
  const engine::SceneObject* parent = c.gameObject().parent();
  return !c.isTrigger() && parent && parent->name == "Player";
}

// The Player component of the character whose solid collider c is, or nullptr when c is not
// the character's body or its parent carries no Player.
inline Player* CharacterOf(const engine::Collider2D& c) {
  if (!IsCharacterBody(c)) return nullptr;
  return c.gameObject().parent()->GetComponent<Player>();
}

}  // namespace game
