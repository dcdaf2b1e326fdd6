#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "game/audio/sound.h"

namespace game {

// What the three sound players share: a table of named sounds, each on an audio player of its
// own on this scene object, all feeding `mixerGroup`.
class SoundPlayer : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
  // Scene settings; read once, when the player is created.
  std::vector<Sound> sounds;

  // Plays the sound named `sound` from its start (restarting it if it still sounds). An unknown
  // name only logs a warning.
  void Play(const std::string& sound);

 protected:
  // One audio player per sound, made when the component is created.
  void SetUpSources();
  // The sound named `name` with its volume and pitch freshly varied, or nullptr (and the
  // warning) when the table lacks it.
  Sound* Prepare(const std::string& name);
  Sound* Prepare(const std::string& name, float pitch, float pitchVariance);

 private:
  // The first sound of that exact name; logs the warning when there is none.
  Sound* Find(const std::string& name);
  Sound* Vary(Sound& sound, float pitch, float pitchVariance);
};

// `value` × (1 + r) with r uniform in [−variance/2, +variance/2].
float Vary(float value, float variance);

}  // namespace game
