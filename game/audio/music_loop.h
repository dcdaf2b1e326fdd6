#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace game {

// A piece of music as one clip: an intro played once, then a body that repeats from
// `loopStartTime` to the end of the clip.
struct MusicLoop {
  std::shared_ptr<engine::AudioClip> clip;
  // Seconds: where the body begins (0 without an intro).
  float loopStartTime = 0;
  std::string error;  // set when clip is empty
  explicit operator bool() const { return clip != nullptr; }
};

// Music files are two sound recipes in one JSON object:
//
//   { "introBeats": 8, "intro": { ...recipe, loopBeats 0... }, "loop": { ...recipe... } }
//
// "intro" and "introBeats" are optional together. The loop recipe needs "loopBeats"; both
// recipes share tempo and sample rate. The body's tails wrap round to its own start, and the
// intro's end blends into the body's end, so both joins continue one waveform.
class MusicLoopLoader {
 public:
  static MusicLoop Parse(const std::string& text, const std::string& sourceName);
  static MusicLoop Load(const std::string& path);
};

}  // namespace game
