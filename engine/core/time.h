#pragma once

namespace engine {

// The engine's clocks. Game time is scaled by timeScale and stands still at 0; real time always
// advances. Inside a fixed step, time() and deltaTime() read the fixed clock and the fixed step.
class Time {
 public:
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble();
  static float deltaTime();
  static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
  static float fixedTime() { return static_cast<float>(fixedTimeAsDouble()); }
  static double fixedTimeAsDouble();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }
  static double realtimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long long frameCount();
  static bool inFixedTimeStep();

  // Game seconds of one fixed step.
  static constexpr double kFixedStep = 0.02;
  // A frame never advances game time by more than this (a stall does not tunnel bodies).
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
