#pragma once

namespace game {

// The options for players who cannot take the game's motion, kept in the preferences. They
// change what is drawn, never what the game decides.
class Accessibility {
 public:
  static constexpr const char* kReducedMotionKey = "ReducedMotion";
  // No camera shake, and the death burst's pieces go after a moment instead of lying about.
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // How long the death burst's pieces show under reduced motion, in seconds of game time.
  static constexpr float kReducedBurstSeconds = 0.4f;
};

}  // namespace game
