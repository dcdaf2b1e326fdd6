#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/player/player.h"

namespace game {

class Collectable;

// What a pick-up needs of the ghost recorder: taking a collectable out of play so that a revive
// can undo it. The ghost component (the character's `playerGhost`) implements it; `time` is the
// game time at which the pick-up counts as taken, or negative for "now".
class ICollectableKeeper {
 public:
  virtual ~ICollectableKeeper() = default;
  virtual void DestroyLater(Collectable& c, float time) = 0;
};

// The pick-up base of coins, jump leaves, one-shot boosters and bomb catapults. Sits on an object
// with a trigger area; the first contact of the character's solid collider takes it once and
// calls OnCollected. The ghost may bring a taken pick-up back with Reset.
class Collectable : public engine::Component {
 public:
  // The character that took it; filled at the first pick-up when the scene left it empty.
  engine::Ref<Player> player;
  bool collected = false;

  // Called once per pick-up, right after `collected` became true. `player` may still be empty
  // when the touching "Player" object carries no Player component.
  virtual void OnCollected() = 0;
  // Makes the pick-up available again and switches its scene object on (the ghost's revive).
  virtual void Reset();

  // Hands the pick-up to the ghost: hidden now; destroyed, or kept until a revive decides.
  void Destroy();

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Hands the pick-up to the ghost as taken at game time `time` (negative: now). Without a ghost
  // the pick-up is switched off and destroyed, as the ghost does when no revive is possible.
  void DestroyLater(float time);
};

}  // namespace game
