#pragma once

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace game {

// Sweeps of the character's solid shape through the level, leaving out the character's own
// colliders (they sit on the player layer, which the casts mask off).
struct BodyCast {
  // The layer of every collider of the character.
  static constexpr int kPlayerLayer = 9;
  static constexpr int kLevelMask = ~(1 << kPlayerLayer);

  // First collider the body's box meets along `direction` within `distance`.
  static engine::RaycastHit2D Cast(const engine::Collider2D& body, engine::Vector2 direction,
                                   float distance, bool hitTriggers);
  // Up to `maxHits` colliders in the body's sweep along `direction`, nearest first.
  static std::vector<engine::Collider2D*> CastAll(const engine::Collider2D& body,
                                                  engine::Vector2 direction, float distance,
                                                  bool hitTriggers, std::size_t maxHits);
};

}  // namespace game
