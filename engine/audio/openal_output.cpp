#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {
ALCdevice* Dev(void* d) {
  return static_cast<ALCdevice*>(d);
}
ALCcontext* Ctx(void* c) {
  return static_cast<ALCcontext*>(c);
}
}  // namespace

OpenAlOutput::~OpenAlOutput() {
  Close();
}

std::string OpenAlOutput::OpenDevice(int sources) {
  Close();
  device = alcOpenDevice(nullptr);
  if (!device) return "no audio output device could be opened";
  loopback = false;
  std::string error = CreateContext(sources, nullptr);
  if (error.empty()) {
    int rate = 0;
    alcGetIntegerv(Dev(device), ALC_FREQUENCY, 1, &rate);
    frequency = rate;
  }
  return error;
}

std::string OpenAlOutput::OpenLoopback(int sampleRate, int sources) {
  Close();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    return "this OpenAL has no loopback rendering (ALC_SOFT_loopback)";
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  device = open ? open(nullptr) : nullptr;
  if (!device) return "the loopback device could not be opened";
  loopback = true;
  frequency = sampleRate;
  // HRTF off: the renders must be the plain stereo mix, identical on every machine.
  const ALCint attributes[] = {ALC_FREQUENCY,
                               sampleRate,
                               ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  return CreateContext(sources, attributes);
}

std::string OpenAlOutput::CreateContext(int sources, const int* extraAttributes) {
  // No auxiliary sends: nothing here uses effects, and the library keeps mixing state for each
  // send of each voice it sets up (about 0.7 MiB for its default two). Any source may play a
  // stereo clip, so all of them are asked for as mono sources: a stereo count would only add
  // voices nobody makes.
  std::vector<ALCint> attributes = {
      ALC_MAX_AUXILIARY_SENDS, 0, ALC_MONO_SOURCES, std::max(1, sources), ALC_STEREO_SOURCES, 0};
  for (const int* a = extraAttributes; a && *a; a += 2)
    attributes.insert(attributes.end(), a, a + 2);
  attributes.push_back(0);
  context = alcCreateContext(Dev(device), attributes.data());
  if (!context || !alcMakeContextCurrent(Ctx(context))) {
    Close();
    return "the audio context could not be created";
  }
  LoadRenderFunctions();
  return {};
}

void OpenAlOutput::LoadRenderFunctions() {
  if (loopback) renderSamples = alcGetProcAddress(Dev(device), "alcRenderSamplesSOFT");
  if (alcIsExtensionPresent(Dev(device), "ALC_SOFT_device_clock")) {
    getInteger64 = alcGetProcAddress(Dev(device), "alcGetInteger64vSOFT");
  }
}

void OpenAlOutput::Close() {
  if (context) {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context));
    context = nullptr;
  }
  if (device) alcCloseDevice(Dev(device));
  device = nullptr;
  renderSamples = nullptr;
  getInteger64 = nullptr;
  loopback = false;
}

void OpenAlOutput::Render(float* out, int frames) {
  if (!renderSamples || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(Dev(device), out, frames);
}

double OpenAlOutput::DeviceClock() const {
  if (!getInteger64) return -1;
  ALCint64SOFT nanoseconds = 0;
  reinterpret_cast<LPALCGETINTEGER64VSOFT>(getInteger64)(Dev(device), ALC_DEVICE_CLOCK_SOFT, 1,
                                                         &nanoseconds);
  return static_cast<double>(nanoseconds) * 1e-9;
}

}  // namespace engine
