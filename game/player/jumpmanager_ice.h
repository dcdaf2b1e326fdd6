#pragma once

#include "game/player/jumpmanager.h"

namespace game {

// The ice runner's jump controller: a landing turns the falling speed into running speed.
class JumpmanagerIce : public Jumpmanager {
 protected:
  void GroundContactBegins(engine::Collider2D& c) override;
};

}  // namespace game
