#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"

namespace game {

// Rainbow mass: an area in which the character's gravity is off (the jump controller halves the
// vertical velocity on entering the first area and doubles it on leaving the last).
class RainbowMass : public engine::Component {
 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
