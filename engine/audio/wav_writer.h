#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Streams 16-bit PCM to a WAV file as it is rendered. The header's sizes are rewritten on Close
// (and by the destructor), so a run that ends normally always leaves a valid file.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Empty on success, otherwise why the file could not be opened.
  std::string Open(const std::string& path, int channels, int frequency);
  // `frames` × channels interleaved samples.
  void Write(const float* samples, int frames);
  void Close();
  bool IsOpen() const { return file != nullptr; }
  std::uint64_t FramesWritten() const { return framesWritten; }

 private:
  std::FILE* file = nullptr;
  int channelCount = 0;
  int sampleRate = 0;
  std::uint64_t framesWritten = 0;
};

}  // namespace engine
