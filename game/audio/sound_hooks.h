#pragma once

#include <functional>
#include <string>

namespace game {

// Where gameplay asks for its named sounds before the sound players exist in a scene: the world
// sounds ("GoalSplash", ...) and the interface sounds ("Victory", ...). The audio managers
// install themselves here; until then a request is silently dropped.
struct SoundHooks {
  static inline std::function<void(const std::string&)> playWorldSound;
  static inline std::function<void(const std::string&)> playUiSound;
  // A world sound on a voice of its own, so that quick repeats overlap ("Coin").
  static inline std::function<void(const std::string&)> playWorldOneShot;

  static void PlayWorld(const std::string& name) {
    if (playWorldSound) playWorldSound(name);
  }
  static void PlayWorldOneShot(const std::string& name) {
    if (playWorldOneShot) playWorldOneShot(name);
  }
  static void PlayUi(const std::string& name) {
    if (playUiSound) playUiSound(name);
  }
  static void ResetStaticsForTesting() {
    playWorldSound = nullptr;
    playUiSound = nullptr;
    playWorldOneShot = nullptr;
  }
};

}  // namespace game
