#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// What a loader hands back: a clip, or the reason there is none.
struct ClipResult {
  std::shared_ptr<AudioClip> clip;
  std::string error;  // set when clip is empty
  explicit operator bool() const { return clip != nullptr; }
};

// A sound held in memory as interleaved 16-bit samples: what the device plays anyway, at half
// the memory of floats, and handed to the device as it is (a world's music is megabytes). Clips
// are plain data shared by std::shared_ptr: the audio system uploads a clip to the device the
// first time one plays it and frees the upload when the last holder lets go, so a clip may
// outlive any engine.
class AudioClip {
 public:
  // `samples` holds frames × channels values in [-1, 1] (beyond is clamped), channel by channel
  // within each frame.
  AudioClip(std::string name, int channels, int frequency, const std::vector<float>& samples);
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> pcm);

  // Reads a WAV (RIFF) or Ogg Vorbis file, told apart by its first bytes, not its extension.
  static ClipResult Load(const std::string& path);
  static ClipResult Decode(const std::vector<unsigned char>& bytes, const std::string& name);

  // Full scale: a sample of 1.0 is this many steps.
  static constexpr float kFullScale = 32768.0f;
  static std::int16_t ToPcm(float sample);

  const std::string& name() const { return clipName; }
  int channels() const { return channelCount; }
  // Frames per second.
  int frequency() const { return sampleRate; }
  // Frames (one sample per channel each).
  int frames() const { return static_cast<int>(data.size()) / channelCount; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate; }
  const std::vector<std::int16_t>& pcm() const { return data; }
  // One sample (index into the interleaved samples) in [-1, 1).
  float Sample(std::size_t index) const { return data[index] / kFullScale; }
  // Every sample as a float in [-1, 1): a copy, for tools, checks and mixing clips together.
  std::vector<float> FloatSamples() const;

  // Largest absolute sample and root mean square over every channel; for checks and tools.
  float Peak() const;
  float Rms() const;

 private:
  std::string clipName;
  int channelCount;
  int sampleRate;
  std::vector<std::int16_t> data;
};

}  // namespace engine
