#pragma once

#include "engine/core/object.h"
#include "game/audio/sound_player.h"

namespace game {

// A sound player of one object, such as the character's "Jump" and "Land".
class AudioManager : public SoundPlayer {
 public:
  // True for the character's player: it then answers the character's sound requests
  // (PlayerHooks) until it is destroyed. False unless the scene sets it.
  bool playerCharacter = false;

  static void ResetStaticsForTesting() { hooked.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The player that answers the character's sound requests now.
  static inline engine::Ref<AudioManager> hooked;
};

}  // namespace game
