#pragma once

#include "engine/core/object.h"
#include "game/player/jumpmanager.h"

namespace game {

class SpeedmanagerSchoko;

// The wall slider's jump controller: landing or jumping ends a slide by turning away from the
// wall, and a jump off a wall leaves with extra speed.
class JumpmanagerSchoko : public Jumpmanager {
 public:
  engine::Ref<SpeedmanagerSchoko> speedmanagerSchoko;

  void SetGrounded() override;
  void jump() override;

 protected:
  void Awake() override;
};

}  // namespace game
