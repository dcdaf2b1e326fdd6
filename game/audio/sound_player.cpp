/*
 * Plays sounds by name from a table, giving each entry its own audio source. SetUpSources has to
 * run first; after that, each play finds the entry, varies its volume and pitch, and starts its
 * source.
 */
#include "game/audio/sound_player.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace game {

// A value of 0.75 with variance 0.1 lands between 0.7125 and 0.7875.
float Vary(float value, float variance) {
  return value * (1 + engine::Random::Range(-variance / 2, variance / 2));
}

void SoundPlayer::Play(const std::string& sound) {
  if (Sound* found = Prepare(sound)) found->source->Play();
}

void SoundPlayer::SetUpSources() {
  for (Sound& sound : sounds) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = sound.clip;
    source.loop = sound.loop;
    source.outputAudioMixerGroup = mixerGroup;
    sound.source = source;
  }
}

// The returned pointer refers into `sounds`, so it holds only while that vector is not resized.
Sound* SoundPlayer::Prepare(const std::string& name) {
  Sound* sound = Find(name);
  return sound ? Vary(*sound, sound->pitch, sound->pitchVariance) : nullptr;
}

Sound* SoundPlayer::Prepare(const std::string& name, float pitch, float pitchVariance) {
  Sound* sound = Find(name);
  return sound ? Vary(*sound, pitch, pitchVariance) : nullptr;
}

// Works from the table's values rather than the source's current ones, so variations do not pile
// up over repeated plays. An entry without a source gives nullptr, which callers treat as nothing
// to play.
Sound* SoundPlayer::Vary(Sound& sound, float pitch, float pitchVariance) {
  if (!sound.source) return nullptr;
  sound.source->volume = game::Vary(sound.volume, sound.volumeVariance);
  sound.source->pitch = game::Vary(pitch, pitchVariance);
  return &sound;
}

Sound* SoundPlayer::Find(const std::string& name) {
  for (Sound& sound : sounds) {
    if (sound.name == name) return &sound;
  }
  engine::Debug::LogWarning("Sound: " + name + " not found!");
  return nullptr;
}

}  // namespace game
