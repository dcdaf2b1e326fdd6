#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace game {

// One look for the character's animated frames (a skin or a tag): entry n of `sprites` is the
// frame numbered n. Missing art leaves null entries, which the swapper skips.
struct SpriteSet {
  std::string name;
  std::vector<engine::SpritePtr> sprites;
  // Pieces of the death burst of a skin; empty for tags.
  std::vector<engine::SpritePtr> deathParticle;
};

}  // namespace game
