/*
 * Pure calculations for jump input, gravity, landing and ground probing; the results depend on the
 * arguments alone, and the caller stores and applies them.
 */
#include "game/player/jump_timing.h"

#include <algorithm>
#include <cmath>

namespace game {

bool JumpTiming::TapUsable(float now, float timeLastMousePress, float timeLastValidJump,
                           float jumpInputBuffering, float timeBetweenJumps) {
  // With a buffer of 0.2, a tap at 5.0 is usable at 5.1 but no longer at 5.3.
  return now - timeLastMousePress < jumpInputBuffering &&
         now - timeLastValidJump > timeBetweenJumps;
}

float JumpTiming::ExtraGravity(float velocityY, float g2, float fallMultiplier,
                               float lowJumpMultiplier, float frameTime, bool fingerUpSinceJump) {
  if (velocityY < 0) return velocityY + g2 * fallMultiplier * frameTime;
  if (velocityY > 0 && fingerUpSinceJump) return velocityY + g2 * lowJumpMultiplier * frameTime;
  // At exactly zero velocity neither pull applies.
  return velocityY;
}

float JumpTiming::CapFall(float velocityY, float maxFallingSpeed, bool trapdoorsOpen, float g3) {
  // With a limit of 12 and g3 of -20, a fall at -15 is held to -12, but runs on with open
  // trapdoors, whose cap is 20.
  const float cap = trapdoorsOpen ? std::max(maxFallingSpeed, -g3) : maxFallingSpeed;
  return -velocityY > cap ? -cap : velocityY;
}

float JumpTiming::GroundHeight(bool hit, float distance) {
  // The cast reports ground lying right at the probe's end a hair short of it.
  constexpr float kEndTolerance = 1e-4f;
  if (!hit || distance >= kHeightProbe - kEndTolerance) return -1;
  return distance + kGroundMargin;
}

bool JumpTiming::LongEnoughOffGround(float now, float timeLastGroundendExit,
                                     float jumpInputBuffering) {
  return now - timeLastGroundendExit >= 0.6f * jumpInputBuffering;
}

float JumpTiming::IceLandingSpeed(float originalSpeed, float lastVelocityY) {
  // A base of 3 and a fall of 4 give 5; squaring drops the fall's sign.
  return std::sqrt(originalSpeed * originalSpeed + lastVelocityY * lastVelocityY);
}

}  // namespace game
