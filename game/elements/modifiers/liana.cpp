/*
 * Shows one of three flower sprites at random and, on each contact of the character's body, fires
 * the event list for the side it is on.
 */
#include "game/elements/modifiers/liana.h"

#include "engine/core/random.h"
#include "game/elements/modifiers/character_contact.h"

namespace game {

void Liana::Start() {
  const int k = engine::Random::Range(0, 3);
  if (LiliSpriteRenderer && k < static_cast<int>(LiliSprites.size())) {
    LiliSpriteRenderer->sprite = LiliSprites[k];
  }
}

void Liana::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsCharacterBody(other)) return;
  if (!player) player = other.gameObject().parent()->GetComponent<Player>();
  if (!player) return;
  const float characterX = player->transform().position().x;
  // With the liana at x 5, a character at 4 fires list 0; one at 5 or beyond fires list 1.
  sideEvents[characterX < transform().position().x ? 0 : 1].Invoke();
}

}  // namespace game
