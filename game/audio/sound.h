#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

// One named sound of a player's table. Every play varies volume and pitch a little around
// these values so that repeated sounds do not drone.
struct Sound {
  std::string name;
  std::shared_ptr<engine::AudioClip> clip;
  float volume = 0.75f;
  // Spread around `volume` as a fraction of it: 0.1 plays anywhere within ±5 %.
  float volumeVariance = 0.1f;
  float pitch = 1.0f;
  float pitchVariance = 0.1f;
  bool loop = false;
  // Kept for the scenes' tables; the players route every sound to their own group.
  std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
  // Made by the player that owns the table when it is created.
  engine::Ref<engine::AudioSource> source;
};

}  // namespace game
