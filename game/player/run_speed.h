#pragma once

namespace game {

// The arithmetic of the run controller, kept apart from the body so the feel can be checked
// without a scene. Speeds are world units per second; directions are 1 (right) or -1 (left).
struct RunSpeed {
  // Largest change of horizontal velocity per physics step: a wall turn swings faster.
  static constexpr float kStepLimit = 1.13f;
  static constexpr float kStepLimitOnWall = 1.8f;
  // Share of the gap to the base speed that a grounded step takes back.
  static constexpr float kDecay = 0.1f;
  static constexpr float kTurnFactor = 1.2f;
  static constexpr float kBoosterOnceFactor = 2.5f;
  static constexpr float kBoosterContinuousFactor = 1.7f;
  static constexpr float kWallJumpFactor = 1.35f;
  static constexpr float kWallExitFactor = 0.09f;

  // The horizontal velocity after one step towards speed x direction, moving by at most the
  // step limit so that every change of speed is smoothed over a few steps.
  static float StepVelocityX(float velocityX, float speed, int direction, bool onWall);
  // Extra speed melts towards the base by a tenth of the gap per grounded step.
  static float Decay(float speed, float originalSpeed);
  // Continuous boosters hold the speed at least at 1.7 times the base while any is touched.
  static float BoosterFloor(float speed, float originalSpeed, int onBooster);
  // max(speed, factor x base): the speed changes of turns, leaves and boosters only raise.
  static float AtLeast(float speed, float factor, float originalSpeed);
  // The debug read-out: speed truncated to one decimal.
  static float Truncated(float speed);
};

}  // namespace game
