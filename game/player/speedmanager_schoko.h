#pragma once

#include "game/player/speedmanager.h"

namespace game {

// The run controller of the wall slider: a wall met in the air is not turned at but clung to,
// and the character slides down it at reduced gravity until it lands, jumps or leaves the wall.
class SpeedmanagerSchoko : public Speedmanager {
 public:
  bool wallSliding = false;
  float wallSlidingGravityFactor = 0.5f;  // gravity scale while sliding

  bool TimeToTurnOnWall() override;
  void StartWallSliding();
  void TurnOnWall() override;
  void Reset() override;
  void ExitWall() override;

 private:
  void StopSliding();
};

}  // namespace game
