#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "game/core/missing_piece.h"

namespace game {

// Where the character reaches parts of the game that live in other subsystems and may be
// absent from a scene: the character's own sound player, the debug canvas and the trapdoors. Their
// owners install themselves here; until then every request is a no-op and every question answers
// "no". The sound player belongs in every run, so its absence is said once; the debug canvas
// exists only with the debug menu, and the trapdoors only in levels that have them.
struct PlayerHooks {
  // The character's sound player ("Jump", "Land").
  static inline std::function<void(const std::string&)> playPlayerSound;
  // Debug canvas: indicators by name ("OnWall", "Grounded", "Input", "BufferedInput"),
  // a blink of the input indicator, a timed indicator, and the speed text.
  static inline std::function<void(const std::string&, bool)> setDebugIndicator;
  static inline std::function<void(const std::string&)> blinkDebugIndicator;
  static inline std::function<void(const std::string&, float)> showDebugIndicatorFor;
  static inline std::function<void(const std::string&)> setDebugSpeedText;
  // Trapdoors: whether they stand open, whether a scene object name is one of theirs, and the
  // lists that open and close all of them.
  static inline std::function<bool()> trapdoorsOpened;
  static inline std::function<bool(std::string_view)> isTrapdoorName;
  static inline engine::Event<> OnTrapdoorOpen;
  static inline engine::Event<> OnTrapdoorClose;

  static void PlayPlayerSound(const std::string& name) {
    MissingPiece::Call(playPlayerSound, "The character's AudioManager",
                       "jumps and landings are silent; the background scene builds it", name);
  }
  static void SetDebugIndicator(const std::string& name, bool on) {
    if (setDebugIndicator) setDebugIndicator(name, on);
  }
  static void BlinkDebugIndicator(const std::string& name) {
    if (blinkDebugIndicator) blinkDebugIndicator(name);
  }
  static void ShowDebugIndicatorFor(const std::string& name, float seconds) {
    if (showDebugIndicatorFor) showDebugIndicatorFor(name, seconds);
  }
  static void SetDebugSpeedText(const std::string& text) {
    if (setDebugSpeedText) setDebugSpeedText(text);
  }
  static bool TrapdoorsOpened() { return trapdoorsOpened && trapdoorsOpened(); }
  static bool IsTrapdoorName(std::string_view name) {
    return isTrapdoorName && isTrapdoorName(name);
  }

  static void ResetStaticsForTesting() {
    playPlayerSound = nullptr;
    setDebugIndicator = nullptr;
    blinkDebugIndicator = nullptr;
    showDebugIndicatorFor = nullptr;
    setDebugSpeedText = nullptr;
    trapdoorsOpened = nullptr;
    isTrapdoorName = nullptr;
    OnTrapdoorOpen.RemoveAllListeners();
    OnTrapdoorClose.RemoveAllListeners();
  }
};

}  // namespace game
