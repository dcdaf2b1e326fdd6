#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/sequence.h"

namespace engine::synth {

// Renders a sequence to a mono clip: every note through its instrument, mixed, cleared of DC
// and, should the mix reach past -1 dBFS, scaled down to it so that nothing ever clips.
class Sequencer {
 public:
  // Fails (with the reason) on a note whose instrument the sequence lacks, a tempo or rate
  // that is not positive, or a sound longer than ten minutes.
  static ClipResult Render(const Sequence& sequence);

  // The loudest a rendered sample may be: -1 dBFS.
  static constexpr float kCeiling = 0.891f;
  // Raised whenever the same sequence would render to other samples: rendered sounds kept
  // between runs are keyed by it as well as by their recipe.
  static constexpr int kVersion = 1;

 private:
  static void RenderNote(const Note& note, const Instrument& instrument, double secondsPerBeat,
                         std::uint32_t seed, int sampleRate, std::vector<float>& mix, bool wrap);
  static void RemoveDc(std::vector<float>& mix, int sampleRate, bool wrap);
  static void FadeTail(std::vector<float>& mix, int sampleRate);
  static void Limit(std::vector<float>& mix);
};

}  // namespace engine::synth
