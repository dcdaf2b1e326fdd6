#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/audio/sound_player.h"

namespace game {

// The interface's sound player ("ButtonDown", "ButtonUp", "ScrollMenu", "Victory"). The first
// one made stays for the whole run; a later one removes its own scene object.
class UIAudioManager : public SoundPlayer {
 public:
  static inline engine::Ref<UIAudioManager> instance;

  using SoundPlayer::Play;
  // Plays `sound` at `pitch` varied by ±pitchVariance/2 instead of the sound's own pitch (the
  // buttons pitch their clicks themselves).
  void Play(const std::string& sound, float pitch, float pitchVariance);

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
