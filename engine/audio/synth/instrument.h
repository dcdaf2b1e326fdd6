#pragma once

#include <string>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"

namespace engine::synth {

// How one voice of the synthesiser sounds. Every field has a usable default, so a recipe names
// only what it changes.
struct Instrument {
  std::string name;
  Waveform wave = Waveform::Square;
  // Square only: fraction of the cycle spent high (0.5 hollow, 0.125 thin and nasal).
  float duty = 0.5f;
  Envelope envelope;
  // Linear gain of the instrument in the mix, [0, 1].
  float volume = 0.5f;
  // The pitch glides by this many semitones over `slideTime` seconds from the note's start,
  // then stays there (a jump's rising "boing", a falling laser).
  float slideSemitones = 0;
  float slideTime = 0;
  // Periodic wobble of the pitch: depth in semitones, rate in Hz.
  float vibratoDepth = 0;
  float vibratoRate = 0;
  // Low-pass cutoff in Hz; 0 leaves the sound unfiltered.
  float lowPassHz = 0;
  float resonance = 0.707f;
  // Share of seeded noise blended over the waveform, [0, 1] (snares, splashes).
  float noiseMix = 0;
};

}  // namespace engine::synth
