#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth/instrument.h"

namespace engine::synth {

// One played note. Times in beats of the sequence's tempo (at 60 BPM a beat is a second).
struct Note {
  double start = 0;
  double length = 1;
  double frequency = 440;  // Hz
  std::string instrument;
  float velocity = 1;  // [0, 1]
};

// A sound effect or a music loop as notes on instruments; Sequencer renders it to a clip.
struct Sequence {
  std::string name;
  int sampleRate = 44100;
  double tempo = 120;  // beats per minute
  // A loop's length in beats: the clip is exactly this long and tails that ring past its end
  // wrap round to its start, so that looping it has no seam. 0: a one-shot that lasts until the
  // last release has faded.
  double loopBeats = 0;
  // Seeds every noise voice; the same sequence always renders the same samples.
  std::uint32_t seed = 1;
  // Linear gain over the mix.
  float gain = 1;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;
};

// MIDI note number (69 = A4 = 440 Hz, fractions allowed) to Hz.
double MidiToHz(double midi);
// "C4", "F#3", "Bb2", "C-1" to a MIDI number (C4 = 60); false if `text` is no note name.
bool ParseNoteName(const std::string& text, double& midi);

}  // namespace engine::synth
