#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// RIFF/WAVE reading and writing. Reading accepts integer PCM of 8, 16, 24 or 32 bits and 32-bit
// float, plain or in the extensible header; anything cut short or inconsistent is refused with a
// message that says what is wrong, never read past the end.
class WavFile {
 public:
  static ClipResult Decode(const std::vector<unsigned char>& bytes, const std::string& name);
  // 16-bit PCM; samples beyond full scale are clamped.
  static std::vector<unsigned char> Encode(const AudioClip& clip);
  // Empty on success, otherwise why the file could not be written.
  static std::string Save(const std::string& path, const AudioClip& clip);

  // The 44-byte header of a 16-bit PCM file holding `dataBytes` bytes of samples.
  static std::vector<unsigned char> Header(int channels, int frequency, std::uint32_t dataBytes);
  static short ToPcm16(float sample);
};

}  // namespace engine
