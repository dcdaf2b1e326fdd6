#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Ogg Vorbis decoding through libvorbisfile, from bytes already in memory. A stream whose
// chained sections change channel count or rate is refused: a clip has one layout.
class OggFile {
 public:
  static ClipResult Decode(const std::vector<unsigned char>& bytes, const std::string& name);
};

}  // namespace engine
