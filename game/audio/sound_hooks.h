#pragma once

#include <functional>
#include <string>

#include "game/core/missing_piece.h"

namespace game {

// Where gameplay asks for its named sounds before the sound players exist in a scene: the world
// sounds ("GoalSplash", ...) and the interface sounds ("Victory", ...). The audio managers
// install themselves here; until then a request is dropped, and the first one says once which
// sound player is missing.
struct SoundHooks {
  static inline std::function<void(const std::string&)> playWorldSound;
  static inline std::function<void(const std::string&)> playUiSound;
  // A world sound on a voice of its own, so that quick repeats overlap ("Coin").
  static inline std::function<void(const std::string&)> playWorldOneShot;

  static void PlayWorld(const std::string& name) { PlayWorldOn(playWorldSound, name); }
  static void PlayWorldOneShot(const std::string& name) { PlayWorldOn(playWorldOneShot, name); }
  static void PlayUi(const std::string& name) {
    MissingPiece::Call(playUiSound, "UIAudioManager",
                       "the interface is silent; the background scene builds it", name);
  }
  static void ResetStaticsForTesting() {
    playWorldSound = nullptr;
    playUiSound = nullptr;
    playWorldOneShot = nullptr;
  }

 private:
  static void PlayWorldOn(const std::function<void(const std::string&)>& play,
                          const std::string& name) {
    MissingPiece::Call(play, "WorldAudioManager",
                       "the level's sounds are silent; each world scene builds one", name);
  }
};

}  // namespace game
