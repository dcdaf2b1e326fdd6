#pragma once

#include "engine/core/component.h"

namespace game {

// The options for players who cannot take the game's motion or cannot pick its hazards out of
// a busy background, kept in the preferences. They change what is drawn, never what the game
// decides. The component, on the run's managers, puts the text size in force at the launch.
class Accessibility : public engine::Component {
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

  static constexpr const char* kLargeTextKey = "LargeText";
  // Every interface text grows by kLargeTextScale, as far as its rectangle has room.
  static bool LargeText();
  static void SetLargeText(bool on);
  static constexpr float kLargeTextScale = 1.3f;
  // Hands the stored text size to the interface's texts.
  static void ApplyTextSize();

 protected:
  void Awake() override { ApplyTextSize(); }
};

}  // namespace game
