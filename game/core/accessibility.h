#pragma once

namespace game {

// The options for players who cannot take the game's motion or cannot pick its hazards out of
// a busy background, kept in the preferences. They change what is drawn, never what the game
// decides.
class Accessibility {
 public:
  static constexpr const char* kReducedMotionKey = "ReducedMotion";
  // No camera shake, and the death burst's pieces go after a moment instead of lying about.
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // How long the death burst's pieces show under reduced motion, in seconds of game time.
  static constexpr float kReducedBurstSeconds = 0.4f;

  static constexpr const char* kHighContrastHazardsKey = "HighContrastHazards";
  // Spikes and saws drawn inside a wide ink and yellow ring. Read when a level is built, so a
  // change shows from the next level on.
  static bool HighContrastHazards();
  static void SetHighContrastHazards(bool on);
};

}  // namespace game
