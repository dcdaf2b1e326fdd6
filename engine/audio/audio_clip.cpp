#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : clipName(std::move(name)),
      channelCount(channels),
      sampleRate(frequency),
      data(std::move(samples)) {
  if (channelCount < 1 || sampleRate < 1) {
    throw std::invalid_argument("audio clip '" + clipName + "' needs at least one channel and a " +
                                "positive sample rate");
  }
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
  auto startsWith = [&](const char* magic) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
  };
  if (startsWith("RIFF")) return WavFile::Decode(bytes, name);
  if (startsWith("OggS")) return OggFile::Decode(bytes, name);
  return {nullptr, "not a WAV or Ogg Vorbis file (unknown first bytes)"};
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : data) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (data.empty()) return 0;
  double sum = 0;
  for (float s : data) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())));
}

}  // namespace engine
