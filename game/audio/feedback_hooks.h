#pragma once

#include <functional>
#include <string>

#include "game/core/missing_piece.h"

namespace game {

// How level play reaches the music and the vibration before their managers exist in a scene;
// each manager installs itself here. Until then a request does nothing, and the first one says
// once which piece is missing.
struct MusicHooks {
  static inline std::function<void()> fadeOutMusic;
  static inline std::function<void()> pauseMusic;
  static inline std::function<void()> fadeInMusic;

  static void FadeOut() { Call(fadeOutMusic); }
  static void Pause() { Call(pauseMusic); }
  static void FadeIn() { Call(fadeInMusic); }
  static void ResetStaticsForTesting() {
    fadeOutMusic = nullptr;
    pauseMusic = nullptr;
    fadeInMusic = nullptr;
  }

 private:
  static void Call(const std::function<void()>& request) {
    MissingPiece::Call(request, "BackgroundMusicManager",
                       "the level plays without music; each world scene builds one");
  }
};

// The five moments of haptic feedback: "Button", "Jump", "Spawn", "Goal", "Death".
struct VibrationHooks {
  static inline std::function<void(const std::string& moment)> vibrate;

  static void Vibrate(const std::string& moment) {
    MissingPiece::Call(vibrate, "VibrationController",
                       "nothing vibrates; the background scene builds the controller", moment);
  }
  static void ResetStaticsForTesting() { vibrate = nullptr; }
};

// The interstitial advertisement provider's play-time bookkeeping.
struct AdTimeHooks {
  static inline std::function<void(int ms)> logTime;
  static inline std::function<void(int ms)> logTimeWithoutAd;

  static void LogTime(int ms) { Call(logTime, ms); }
  static void LogTimeWithoutAd(int ms) { Call(logTimeWithoutAd, ms); }
  static void ResetStaticsForTesting() {
    logTime = nullptr;
    logTimeWithoutAd = nullptr;
  }

 private:
  static void Call(const std::function<void(int)>& log, int ms) {
    MissingPiece::Call(log, "The interstitial advertisement provider",
                       "play time toward an interstitial is not counted", ms);
  }
};

}  // namespace game
