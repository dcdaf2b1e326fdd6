/*
 * Turns float samples into 16-bit PCM on disk one block at a time, so the length need not be known
 * beforehand. Open writes a header with a data size of zero, Write appends frames and counts them,
 * and Close goes back to replace the header with the counted size.
 */
#include "engine/audio/wav_writer.h"

#include <vector>

#include "engine/audio/wav_file.h"

namespace engine {
namespace {
// A RIFF size field is 32 bits; past this the file stops growing rather than lying about it.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
}  // namespace

std::string WavWriter::Open(const std::string& path, int channels, int frequency) {
  // Finishes a file still open from an earlier call, so its header gets its sizes and its handle
  // is not lost.
  Close();
  file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot create '" + path + "'";
  channelCount = channels;
  sampleRate = frequency;
  framesWritten = 0;
  const std::vector<unsigned char> header = WavFile::Header(channels, frequency, 0);
  std::fwrite(header.data(), 1, header.size(), file);
  return {};
}

void WavWriter::Write(const float* samples, int frames) {
  if (!file || frames <= 0) return;
  const std::uint64_t bytesPerFrame = static_cast<std::uint64_t>(channelCount) * 2;
  if ((framesWritten + static_cast<std::uint64_t>(frames)) * bytesPerFrame > kMaxDataBytes) return;
  std::vector<short> pcm(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channelCount));
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = WavFile::ToPcm16(samples[i]);
  std::fwrite(pcm.data(), sizeof(short), pcm.size(), file);
  framesWritten += static_cast<std::uint64_t>(frames);
}

void WavWriter::Close() {
  if (!file) return;
  // Fits in 32 bits because Write keeps the product within kMaxDataBytes; 100 stereo frames give
  // 400 bytes.
  const auto dataBytes = static_cast<std::uint32_t>(framesWritten * channelCount * 2);
  const std::vector<unsigned char> header = WavFile::Header(channelCount, sampleRate, dataBytes);
  std::fseek(file, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file);
  std::fclose(file);
  file = nullptr;
}

}  // namespace engine
