#pragma once

#include "engine/core/event.h"
#include "engine/core/template.h"
#include "game/player/jumpmanager.h"

namespace game {

// The dasher's jump controller: a tap in the air, once per flight, teleports the character a
// fixed distance forward, unless a wall, the ground or a jump leaf is within reach.
class JumpmanagerDash : public Jumpmanager {
 public:
  engine::Template teleportParticle;  // effect left at both ends of a dash
  int dashCounter = 0;                // dashes since the character last stood on ground
  float dashDistance = 2;
  float dashMinHeight = 1;
  engine::Event<> OnDash;

  bool WouldDashCollide() const;
  void Dash();

 protected:
  void TapStep() override;

 private:
  bool MayDash() const;
  void SpawnTeleportParticle(engine::Vector2 at, engine::Color tint);
};

}  // namespace game
