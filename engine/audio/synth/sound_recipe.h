#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sequence.h"

namespace engine::synth {

struct RecipeResult {
  std::optional<Sequence> sequence;
  std::string error;  // set when sequence is empty
};

// Sound effects and music loops as JSON, so that content needs no recorded files:
//
//   { "name": "coin", "tempo": 60, "seed": 3, "gain": 1, "loopBeats": 0, "sampleRate": 44100,
//     "instruments": { "bell": { "wave": "square", "duty": 0.25, "volume": 0.5,
//                                "attack": 0.002, "decay": 0.1, "sustain": 0.3, "release": 0.2,
//                                "slide": { "semitones": 12, "time": 0.1 },
//                                "vibrato": { "depth": 0.2, "rate": 6 },
//                                "lowPass": { "cutoff": 4000, "resonance": 0.9 },
//                                "noise": 0 } },
//     "notes": [ { "start": 0, "length": 0.1, "pitch": "B5", "instrument": "bell" },
//                { "start": 0.08, "length": 0.3, "pitch": 88, "velocity": 0.8,
//                  "instrument": "bell" } ] }
//
// Times are in beats (at tempo 60 a beat is a second); "pitch" is a MIDI number or a note name,
// or "hz" gives the frequency itself. Only "instruments" and "notes" are required. Parsing is
// strict: an unknown key, a wrong type or a value out of range is an error naming where it is,
// so that a typo in a recipe never turns silently into a default.
class SoundRecipe {
 public:
  static RecipeResult Parse(const std::string& text, const std::string& sourceName);
  static RecipeResult Load(const std::string& path);
  // Load and render in one go: what content code calls.
  static ClipResult LoadClip(const std::string& path);
};

}  // namespace engine::synth
