/*
 * Picks one sprite at start; without a renderer or any sprites it changes nothing.
 */
#include "game/elements/decor/random_sprite.h"

#include "engine/core/random.h"

namespace game {

void RandomSprite::Start() {
  if (!spriteRenderer || sprites.empty()) return;
  spriteRenderer->sprite = sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))];
}

}  // namespace game
