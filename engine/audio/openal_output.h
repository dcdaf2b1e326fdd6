#pragma once

#include <string>

namespace engine {

// The OpenAL Soft device and context behind the audio system. Either a real output device
// (whose backend ALSOFT_DRIVERS chooses: "null", "wave", pulse, alsa...) or a loopback device
// that mixes only when asked, so that headless runs and tests hear exactly the frames they
// render, independent of wall-clock time.
class OpenAlOutput {
 public:
  OpenAlOutput() = default;
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  // Empty on success, otherwise why not. The context becomes current. `sources` is how many
  // sources the caller will make, asked for so that the library need not set up mixing state for
  // its default 256 (OpenAL Soft 1.19 still does; later versions size it by the request).
  std::string OpenDevice(int sources);
  std::string OpenLoopback(int frequency, int sources);
  void Close();

  bool IsOpen() const { return context != nullptr; }
  bool IsLoopback() const { return loopback; }
  int Frequency() const { return frequency; }
  // Loopback only: mixes `frames` stereo float frames into `out`.
  void Render(float* out, int frames);
  // Seconds the device has played, or a negative value when it cannot tell.
  double DeviceClock() const;

 private:
  std::string CreateContext(int sources, const int* extraAttributes);
  void LoadRenderFunctions();

  // ALCdevice* and ALCcontext*, kept opaque so that no header outside audio needs OpenAL's.
  void* device = nullptr;
  void* context = nullptr;
  bool loopback = false;
  int frequency = 0;
  void* renderSamples = nullptr;  // alcRenderSamplesSOFT
  void* getInteger64 = nullptr;   // alcGetInteger64vSOFT
};

}  // namespace engine
