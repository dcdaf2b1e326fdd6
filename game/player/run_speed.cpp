/*
 * Pure functions for the run controller's speed and velocity; they keep no state.
 */
#include "game/player/run_speed.h"

#include <algorithm>
#include <cmath>

namespace game {

float RunSpeed::StepVelocityX(float velocityX, float speed, int direction, bool onWall) {
  float dv = speed * static_cast<float>(direction) - velocityX;
  const float limit = onWall ? kStepLimitOnWall : kStepLimit;
  // With speed 8, a turn from 8 to the left gives dv = -16, cut to -1.8 on a wall, so the step
  // ends at 6.2.
  if (std::fabs(dv) >= limit) dv = dv > 0 ? limit : -limit;
  return velocityX + dv;
}

float RunSpeed::Decay(float speed, float originalSpeed) {
  return speed + (originalSpeed - speed) * kDecay;
}

float RunSpeed::BoosterFloor(float speed, float originalSpeed, int onBooster) {
  const float floor = kBoosterContinuousFactor * originalSpeed;
  return onBooster > 0 && speed < floor ? floor : speed;
}

float RunSpeed::AtLeast(float speed, float factor, float originalSpeed) {
  return std::max(speed, factor * originalSpeed);
}

float RunSpeed::Truncated(float speed) {
  // The cast drops further decimals: 7.89 becomes 78, then 7.8.
  return static_cast<float>(static_cast<int>(speed * 10)) / 10;
}

}  // namespace game
