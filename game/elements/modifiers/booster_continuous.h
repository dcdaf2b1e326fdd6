#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"

namespace game {

// A continuous booster: while the character's solid collider touches any of them, the run
// speed stays at least 1.7 times the base speed.
class BoosterContinuous : public engine::Component {
 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
