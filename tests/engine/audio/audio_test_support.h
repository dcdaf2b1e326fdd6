#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace audio_test {

inline std::shared_ptr<engine::AudioClip> Sine(double seconds, double hz = 440, int rate = 44100,
                                               float amplitude = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return std::make_shared<engine::AudioClip>("sine", 1, rate, std::move(s));
}

inline std::string FixturePath(const std::string& name) {
  return std::string(PT_SOURCE_DIR) + "/tests/engine/audio/fixtures/" + name;
}

// `name` inside a folder of this test program's own, removed when the program ends, so that
// the WAV files of the tests never pile up in the system's temporary folder.
inline std::string TempPath(const std::string& name) {
  static const testing_support::TempFolder folder("pt-audio");
  return (folder / name).string();
}

// Index of the first frame (of an interleaved buffer) louder than `threshold`, or -1.
inline long FirstLoudFrame(const engine::AudioClip& clip, float threshold = 1e-3f) {
  for (std::size_t i = 0; i < clip.pcm().size(); ++i) {
    if (std::fabs(clip.Sample(i)) > threshold) return static_cast<long>(i) / clip.channels();
  }
  return -1;
}

// A fresh engine with an offline audio system that writes its mix to a temporary WAV file.
class AudioTest : public testing_support::EngineTest {
 protected:
  explicit AudioTest(int voices = 32) {
    engine::AudioSystemOptions options;
    options.output = engine::AudioOutputMode::Offline;
    options.waveOutPath = wavPath;
    options.voices = voices;
    audio = &engine->AddSystem(std::make_unique<engine::AudioSystem>(options));
  }

  engine::AudioSource& MakeSource(std::shared_ptr<engine::AudioClip> clip) {
    auto& object = engine::SceneObject::Create("speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = std::move(clip);
    return source;
  }

  // Renders `frames` in small steps until `source` stops; the frames rendered until it did.
  long FramesUntilStopped(const engine::AudioSource& source, long limit, int step = 64) {
    long frames = 0;
    while (source.isPlaying() && frames < limit) {
      audio->RenderFrames(step);
      frames += step;
    }
    return frames;
  }

  // Closes the system (which finishes the WAV file) and reads the file back.
  std::shared_ptr<engine::AudioClip> FinishRecording() {
    engine.reset();
    engine::ClipResult read = engine::AudioClip::Load(wavPath);
    EXPECT_TRUE(read) << read.error;
    return read.clip;
  }

  std::string wavPath = TempPath(
      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
  engine::AudioSystem* audio = nullptr;
};

}  // namespace audio_test
