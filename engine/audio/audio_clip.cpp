/*
 * Turns sound files and float samples into interleaved 16-bit clips, and measures them. Load reads
 * the whole file into memory and hands it to Decode, which picks a decoder by the first four
 * bytes; a file that cannot be opened or recognised comes back as an error text. Float samples are
 * quantised first and then take the same constructor as 16-bit ones, so the checks there cover
 * both.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"

namespace engine {

namespace {
std::vector<std::int16_t> Quantise(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return AudioClip::ToPcm(s); });
  return pcm;
}
}  // namespace

std::int16_t AudioClip::ToPcm(float sample) {
  // NaN would pass through the clamp unchanged and has no integer to round to, so it becomes
  // silence.
  if (std::isnan(sample)) return 0;
  // Clamped before rounding: an infinite or huge sample has no integer to round to.
  const float scaled = std::clamp(sample * kFullScale, -32768.0f, 32767.0f);
  // 0.5 gives 16384 and -1.0 gives -32768, but 1.0 scales to 32768 and is held at 32767.
  return static_cast<std::int16_t>(std::lround(scaled));
}

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     const std::vector<float>& samples)
    : AudioClip(std::move(name), channels, frequency, Quantise(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm)
    : clipName(std::move(name)),
      channelCount(channels),
      sampleRate(frequency),
      data(std::move(pcm)) {
  // frames() and length() divide by these two, as does the remainder below.
  if (channelCount < 1 || sampleRate < 1) {
    throw std::invalid_argument("audio clip '" + clipName + "' needs at least one channel and a " +
                                "positive sample rate");
  }
  // Drops an incomplete last frame: 7 stereo samples become 6.
  data.resize(data.size() - data.size() % static_cast<std::size_t>(channelCount));
}

ClipResult AudioClip::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "cannot open sound file '" + path + "'"};
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  ClipResult result = Decode(bytes, path);
  if (!result) result.error = path + ": " + result.error;
  return result;
}

ClipResult AudioClip::Decode(const std::vector<unsigned char>& bytes, const std::string& name) {
  // The size test comes first so that a short or empty buffer is not read past its end.
  auto startsWith = [&](const char* magic) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
  };
  if (startsWith("RIFF")) return WavFile::Decode(bytes, name);
  if (startsWith("OggS")) return OggFile::Decode(bytes, name);
  return {nullptr, "not a WAV or Ogg Vorbis file (unknown first bytes)"};
}

std::vector<float> AudioClip::FloatSamples() const {
  std::vector<float> samples(data.size());
  std::transform(data.begin(), data.end(), samples.begin(),
                 [](std::int16_t s) { return s / kFullScale; });
  return samples;
}

float AudioClip::Peak() const {
  int peak = 0;
  // Kept as an int because the magnitude of -32768 does not fit 16 bits; that sample gives a peak
  // of exactly 1.
  for (std::int16_t s : data) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / kFullScale;
}

float AudioClip::Rms() const {
  if (data.empty()) return 0;
  double sum = 0;
  for (std::int16_t s : data) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())) / kFullScale);
}

}  // namespace engine
