#pragma once

#include <functional>
#include <string>

namespace game {

// How level play reaches the music and the vibration before their managers exist in a scene;
// each manager installs itself here, and until then a request does nothing.
struct MusicHooks {
  static inline std::function<void()> fadeOutMusic;
  static inline std::function<void()> pauseMusic;
  static inline std::function<void()> fadeInMusic;

  static void FadeOut() { if (fadeOutMusic) fadeOutMusic(); }
  static void Pause() { if (pauseMusic) pauseMusic(); }
  static void FadeIn() { if (fadeInMusic) fadeInMusic(); }
  static void ResetStaticsForTesting() {
    fadeOutMusic = nullptr;
    pauseMusic = nullptr;
    fadeInMusic = nullptr;
  }
};

// The five moments of haptic feedback: "Button", "Jump", "Spawn", "Goal", "Death".
struct VibrationHooks {
  static inline std::function<void(const std::string& moment)> vibrate;

  static void Vibrate(const std::string& moment) { if (vibrate) vibrate(moment); }
  static void ResetStaticsForTesting() { vibrate = nullptr; }
};

// The interstitial advertisement provider's play-time bookkeeping.
struct AdTimeHooks {
  static inline std::function<void(int ms)> logTime;
  static inline std::function<void(int ms)> logTimeWithoutAd;

  static void LogTime(int ms) { if (logTime) logTime(ms); }
  static void LogTimeWithoutAd(int ms) { if (logTimeWithoutAd) logTimeWithoutAd(ms); }
  static void ResetStaticsForTesting() {
    logTime = nullptr;
    logTimeWithoutAd = nullptr;
  }
};

}  // namespace game
