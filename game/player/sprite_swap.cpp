/*
 * Gives the image a randomly picked sprite and rotation, and leaves it alone when the image or
 * sprites are missing.
 */
#include "game/player/sprite_swap.h"

#include "engine/core/random.h"

namespace game {

void SpriteSwap::SwapSprite() {
  if (!image || sprites.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(sprites.size()));
  image->sprite = sprites[static_cast<std::size_t>(pick)];
  image->transform().SetLocalRotation(static_cast<float>(engine::Random::Range(0, 360)));
}

}  // namespace game
