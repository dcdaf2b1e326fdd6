/*
 * Creates one mixer on first use, exposes a volume for each of its two groups, and sets those
 * volumes from the saved mutes.
 */
#include "game/audio/game_audio_mixer.h"

#include "game/audio/volume_toggle.h"
#include "game/core/save.h"

namespace game {

std::shared_ptr<engine::AudioMixer> GameAudioMixer::Get() {
  if (mixer) return mixer;
  mixer = std::make_shared<engine::AudioMixer>("GameMixer");
  mixer->ExposeVolume(kMusicVolume, mixer->CreateGroup("Music"));
  mixer->ExposeVolume(kSfxVolume, mixer->CreateGroup("SFX"));
  return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> GameAudioMixer::Music() {
  return Get()->CreateGroup("Music");
}

std::shared_ptr<engine::AudioMixerGroup> GameAudioMixer::Effects() {
  return Get()->CreateGroup("SFX");
}

void GameAudioMixer::ApplySavedVolumes() {
  for (const char* parameter : {kMusicVolume, kSfxVolume}) {
    // A true value saved under the parameter's own name means muted; otherwise 0 dB leaves the
    // level unchanged.
    Get()->SetFloat(parameter, Save::GetBool(parameter) ? VolumeToggle::kMutedDb : 0.0f);
  }
}

}  // namespace game
