#pragma once

#include "game/elements/modifiers/collectable.h"

namespace game {

// A one-shot booster: taking it raises the run speed to at least 2.5 times the base speed.
class BoosterOnce : public Collectable {
 public:
  void OnCollected() override;
};

}  // namespace game
