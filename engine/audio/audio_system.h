#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/openal_output.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioOutputMode {
  // The system's sound device; ALSOFT_DRIVERS picks the backend ("null" in tests).
  Device,
  // OpenAL Soft's mixer driven by the engine's frames: each frame mixes exactly its real time
  // of audio, so a headless run sounds (and schedules) the same every time.
  Offline,
};

struct AudioSystemOptions {
  AudioOutputMode output = AudioOutputMode::Device;
  // When set, the mix is written to this WAV file (16-bit stereo); the output is then Offline
  // whatever `output` says. This is what a headless run's audio-out flag sets.
  std::string waveOutPath;
  // Frames per second of the offline mix; a device chooses its own.
  int sampleRate = 44100;
  // OpenAL sources shared by every AudioSource and one-shot.
  int voices = 32;

  // What a run of the game uses: a windowed run plays on the device, a headless one mixes
  // offline in step with its frames (into `waveOutPath` when given, otherwise into nothing).
  static AudioSystemOptions ForRun(bool headless, std::string waveOutPath) {
    AudioSystemOptions options;
    options.output = headless ? AudioOutputMode::Offline : AudioOutputMode::Device;
    options.waveOutPath = std::move(waveOutPath);
    return options;
  }
};

// Owns the OpenAL device and context, a pool of voices that AudioSources borrow while they
// sound, the clip uploads, and the audio clock (dspTime). Without any usable output it keeps
// running silently after a single warning: sources then never report playing.
// The output opens on a worker thread from the constructor, so that the rest of a start (the
// window above all) need not wait for the device; whatever uses the output first waits for it,
// at the latest the first frame's BeginFrame.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioSystemOptions options = {});
  ~AudioSystem() override;

  // The current engine's audio system, or nullptr.
  static AudioSystem* Current();

  bool IsSilent() const {
    AwaitOutput();
    return !output.IsOpen();
  }
  bool IsOffline() const {
    AwaitOutput();
    return output.IsLoopback();
  }
  // Seconds of audio played since the system opened; stands still while the application is
  // paused. PlayScheduled takes times on this clock.
  double dspTime() const;
  int outputSampleRate() const {
    AwaitOutput();
    return output.Frequency();
  }
  long long renderedFrames() const { return framesRendered; }

  // Offline only: mixes exactly `frames` more frames now (into the wave file, if any), starting
  // scheduled sources on their exact frame. EndFrame calls it with each frame's real time.
  void RenderFrames(long long frames);

  // Pauses every source except those that ignore the listener pause.
  void SetListenerPause(bool paused);
  bool listenerPaused() const { return listenerPause; }
  // Linear gain after every mixer group, 1 unless set.
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerGain; }
  int VoicesInUse() const;

  void BeginFrame() override;
  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSource;

  enum HoldReason { kHoldListener = 1, kHoldApplication = 2 };

  struct Voice {
    unsigned source = 0;
    AudioSource* owner = nullptr;  // nullptr: free
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1;
    int hold = 0;              // HoldReason bits while the system keeps it paused
    double scheduledAt = -1;   // dspTime of a pending start, negative when none
    std::uint64_t serial = 0;  // order of acquisition, for stealing the oldest
  };

  struct Upload {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer = 0;
  };

  // On the worker: opens the output and makes the voices, touching nothing else of the
  // system; returns the warnings for the main thread to log.
  std::vector<std::string> OpenOutput(const AudioSystemOptions& options);
  void CreateVoices(int count, std::vector<std::string>& warnings);
  // Waits until the worker has opened the output (at once after the first time) and logs what
  // it found; every use of the output, the voices or the clock comes after it.
  void AwaitOutput() const;
  // --- voice operations used by AudioSource; every index is one AcquireVoice returned ---
  int AcquireVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, bool oneShot);
  int StealVoice();
  void PrepareVoice(int v, int startFrame);
  void StartVoice(int v);
  void PauseVoice(int v);
  void ResumeVoice(int v);
  void ReleaseVoice(int v);
  void ReleaseVoicesOf(const AudioSource& owner);
  bool VoiceSounding(int v) const;
  bool VoicePaused(int v) const;
  int VoiceOffset(int v) const;
  void SetVoiceOffset(int v, int frame);
  void ApplyParameters(Voice& voice) const;
  int AlState(const Voice& voice) const;

  void Hold(int reason, bool held);
  void StartDueVoices();
  long long FramesUntilNextStart() const;
  void ReclaimFinished();
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  void PurgeUploads();

  mutable std::future<std::vector<std::string>> opening;
  OpenAlOutput output;
  WavWriter waveOut;
  std::vector<Voice> voices;
  std::unordered_map<const AudioClip*, Upload> uploads;
  std::vector<float> mixBuffer;
  std::uint64_t nextSerial = 0;
  long long framesRendered = 0;
  double pendingFrames = 0;  // fraction of a frame carried between engine frames
  double silentClock = 0;    // dspTime without an output
  double deviceClockStart = 0;
  bool applicationPaused = false;
  bool listenerPause = false;
  float listenerGain = 1;
  int framesSincePurge = 0;
};

}  // namespace engine
