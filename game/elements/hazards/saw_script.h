#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"

namespace game {

// A saw kills the character's solid collider on contact. It has no settings: a saw that turns
// or travels is moved by a SawMotion beside it, set up with the level.
class SawScript : public engine::Component {
 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
