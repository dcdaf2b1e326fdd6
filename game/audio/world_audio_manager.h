#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/audio/sound_player.h"

namespace game {

// The world's sound player ("Coin", "SugarCollect", "Death", "GoalSplash"). The first one made
// answers until it is destroyed; a later one removes its own scene object.
class WorldAudioManager : public SoundPlayer {
 public:
  static inline engine::Ref<WorldAudioManager> instance;

  // Like Play, but on a voice of its own: quick repeats (a row of coins) overlap instead of
  // cutting each other off.
  void PlayOneShot(const std::string& sound);

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
