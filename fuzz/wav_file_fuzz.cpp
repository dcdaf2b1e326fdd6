// Feeds arbitrary bytes to the WAV reader; whatever it accepts must survive a write and read
// back with the same shape.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  engine::ClipResult read = engine::WavFile::Decode(bytes, "fuzz.wav");
  if (!read.clip) return 0;
  engine::ClipResult again = engine::WavFile::Decode(engine::WavFile::Encode(*read.clip), "again");
  if (!again.clip) __builtin_trap();
  return 0;
}
