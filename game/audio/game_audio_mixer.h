#pragma once

#include <memory>

#include "engine/audio/audio_mixer.h"

namespace game {

// The game's one mixer: "Master" over "Music" and "SFX". The options' mute switches drive the
// exposed volumes "MusicVolume" and "SFXVolume" in dB; the same names are the save keys that
// remember a mute.
class GameAudioMixer {
 public:
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kSfxVolume = "SFXVolume";

  // Made on first use and kept for the rest of the run.
  static std::shared_ptr<engine::AudioMixer> Get();
  static std::shared_ptr<engine::AudioMixerGroup> Music();
  static std::shared_ptr<engine::AudioMixerGroup> Effects();
  // Mutes what the player muted last time, before any options page has shown its switches.
  static void ApplySavedVolumes();
  static void ResetStaticsForTesting() { mixer.reset(); }

 private:
  static inline std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace game
