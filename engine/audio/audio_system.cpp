/*
 * Runs a fixed pool of OpenAL voices that AudioSources borrow. The constructor leaves the opening
 * of the output to a worker, and AwaitOutput joins that worker before the main thread touches the
 * output or the voices. A voice is acquired, given its parameters and start offset, then started
 * at once or when the audio clock reaches its scheduled time. EndFrame copies the owners' current
 * fields to OpenAL, advances the offline mix and returns finished voices to the pool. Voices hold
 * raw pointers to their owners, so an owner's voices must be released before it dies.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kRenderChunk = 1024;  // frames mixed per loopback call
constexpr int kPurgeEveryFrames = 120;
constexpr float kMaxPitch = 8.0f;
// The mixer allows +20 dB; OpenAL clamps source gain to AL_MAX_GAIN, 1 unless raised.
constexpr float kMaxSourceGain = 10.0f;

// Stereo at most: the device downmixes nothing for us. Every clip we make is mono or stereo and
// goes up as it is held; only a clip of more channels needs a copy of its first two.
std::vector<std::int16_t> FirstTwoChannels(const AudioClip& clip) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(clip.frames()) * 2);
  const std::int16_t* src = clip.pcm().data();
  for (std::size_t f = 0; f < static_cast<std::size_t>(clip.frames()); ++f) {
    // Samples are interleaved and the clip must have at least two channels. With six channels,
    // frame 3 is read from samples 18 and 19 and lands in 6 and 7.
    pcm[f * 2] = src[f * clip.channels()];
    pcm[f * 2 + 1] = src[f * clip.channels() + 1];
  }
  return pcm;
}

}  // namespace

AudioSystem::AudioSystem(AudioSystemOptions options) {
  // Started once every member exists: the worker fills the output, the voices and the clock.
  opening = std::async(std::launch::async, [this, options] { return OpenOutput(options); });
}

AudioSystem::~AudioSystem() {
  // The worker may still be filling `voices`, so it is joined first. Sources then let go of their
  // buffers before these are deleted, since OpenAL refuses to delete an attached buffer. The
  // output closes last because the al calls above need its context.
  AwaitOutput();
  for (Voice& v : voices) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, upload] : uploads) alDeleteBuffers(1, &upload.buffer);
  voices.clear();
  uploads.clear();
  waveOut.Close();
  output.Close();
}

AudioSystem* AudioSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AwaitOutput() const {
  // get() empties the future, so the warnings are logged once and later calls return here. Code
  // that runs on the worker must not come this way, as it would wait for its own result.
  if (!opening.valid()) return;
  for (const std::string& warning : opening.get()) Debug::LogWarning(warning);
}

std::vector<std::string> AudioSystem::OpenOutput(const AudioSystemOptions& options) {
  std::vector<std::string> warnings;
  const bool offline = options.output == AudioOutputMode::Offline || !options.waveOutPath.empty();
  const int sources = std::max(1, options.voices);
  std::string error =
      offline ? output.OpenLoopback(options.sampleRate, sources) : output.OpenDevice(sources);
  if (!error.empty() && !offline) {
    // No sound card (or backend) is no reason to stop the game: mix into nothing instead, which
    // keeps sources, positions and the clock behaving as they would with sound.
    const std::string deviceError = error;
    error = output.OpenLoopback(options.sampleRate, sources);
    warnings.push_back("audio: " + deviceError + "; the game runs without sound" +
                       (error.empty() ? "" : " (" + error + ")"));
    // Both failures are already in the warning above; left set, the error would be reported a
    // second time below.
    error.clear();
  }
  if (!error.empty()) warnings.push_back("audio: " + error + "; the game runs without sound");
  if (output.IsOpen() && !options.waveOutPath.empty()) {
    std::string fileError = waveOut.Open(options.waveOutPath, 2, output.Frequency());
    if (!fileError.empty())
      warnings.push_back("audio: " + fileError + "; no audio file is written");
  }
  deviceClockStart = std::max(0.0, output.DeviceClock());
  if (output.IsOpen()) CreateVoices(sources, warnings);
  return warnings;
}

void AudioSystem::CreateVoices(int count, std::vector<std::string>& warnings) {
  voices.resize(static_cast<std::size_t>(count));
  for (Voice& v : voices) {
    alGenSources(1, &v.source);
    // Pinned to the listener and without rolloff, a mono clip is neither panned nor weakened by
    // distance.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(v.source, AL_MAX_GAIN, kMaxSourceGain);
  }
  if (alGetError() != AL_NO_ERROR) {
    warnings.push_back("audio: fewer voices than asked for could be created");
  }
}

double AudioSystem::dspTime() const {
  AwaitOutput();
  // Offline, time is the count of mixed frames: 22050 frames at 44100 Hz read 0.5 s however long
  // the mixing took. A device's clock is taken relative to its reading at opening. Where there is
  // no device clock, the sum of frame times that EndFrame keeps stands in.
  if (output.IsLoopback()) return static_cast<double>(framesRendered) / output.Frequency();
  const double clock = output.DeviceClock();
  return clock >= 0 ? clock - deviceClockStart : silentClock;
}

void AudioSystem::SetListenerPause(bool paused) {
  AwaitOutput();
  listenerPause = paused;
  Hold(kHoldListener, paused);
}

void AudioSystem::SetListenerVolume(float volume) {
  AwaitOutput();
  // std::clamp hands a NaN back unchanged, so it is replaced before clamping.
  listenerGain = std::clamp(std::isnan(volume) ? 1.0f : volume, 0.0f, 1.0f);
  if (output.IsOpen()) alListenerf(AL_GAIN, listenerGain);
}

int AudioSystem::VoicesInUse() const {
  AwaitOutput();
  return static_cast<int>(
      std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.owner; }));
}

// ---------------------------------------------------------------- frame hooks

void AudioSystem::BeginFrame() {
  AwaitOutput();
  StartDueVoices();
}

void AudioSystem::EndFrame() {
  AwaitOutput();
  // Comes before the mixing, so that the frames rendered below already carry this frame's volume,
  // pitch and loop settings.
  for (Voice& v : voices) {
    if (v.owner) ApplyParameters(v);
  }
  if (!applicationPaused) {
    const double seconds = Time::unscaledDeltaTime();
    if (output.IsLoopback()) {
      // Only whole frames can be mixed, so the fraction is carried over. At 44100 Hz a 1/144 s
      // frame is worth 306.25: 306 are mixed, and about every fourth engine frame mixes 307.
      pendingFrames += seconds * output.Frequency();
      const auto whole = static_cast<long long>(pendingFrames);
      pendingFrames -= static_cast<double>(whole);
      RenderFrames(whole);
    } else {
      silentClock += seconds;
    }
  }
  StartDueVoices();
  ReclaimFinished();
  if (++framesSincePurge >= kPurgeEveryFrames) PurgeUploads();
}

void AudioSystem::OnApplicationPause(bool paused) {
  AwaitOutput();
  applicationPaused = paused;
  Hold(kHoldApplication, paused);
}

void AudioSystem::RenderFrames(long long frames) {
  AwaitOutput();
  if (!output.IsLoopback()) return;
  mixBuffer.resize(kRenderChunk * 2);
  while (frames > 0) {
    StartDueVoices();
    // The chunk ends where the next scheduled voice begins, so the StartDueVoices at the top of
    // the loop starts it on its own frame: 50 frames ahead of a start, 50 are mixed. The minimum
    // of 1 keeps the loop moving when a start is due but held back by an application pause.
    const long long chunk = std::min(
        {frames, static_cast<long long>(kRenderChunk), std::max(1LL, FramesUntilNextStart())});
    output.Render(mixBuffer.data(), static_cast<int>(chunk));
    if (waveOut.IsOpen()) waveOut.Write(mixBuffer.data(), static_cast<int>(chunk));
    framesRendered += chunk;
    frames -= chunk;
  }
  StartDueVoices();
}

// ---------------------------------------------------------------- voices

int AudioSystem::AcquireVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip,
                              bool oneShot) {
  AwaitOutput();
  // Refusing an empty clip here keeps the range [0, frames - 1] valid for the offset clamps in
  // PrepareVoice and SetVoiceOffset.
  if (voices.empty() || !clip || clip->frames() == 0) return -1;
  ReclaimFinished();
  int index = -1;
  for (std::size_t i = 0; i < voices.size() && index < 0; ++i) {
    if (!voices[i].owner) index = static_cast<int>(i);
  }
  if (index < 0) index = StealVoice();
  if (index < 0) {
    Debug::LogWarning("audio: all " + std::to_string(voices.size()) + " voices are busy; '" +
                      clip->name() + "' is not played");
    return -1;
  }
  Voice& v = voices[static_cast<std::size_t>(index)];
  v.owner = &owner;
  v.clip = clip;
  v.oneShot = oneShot;
  v.volumeScale = 1;
  v.hold = 0;
  v.scheduledAt = -1;
  v.serial = ++nextSerial;
  // Rewound, not stopped: an initial source keeps the start offset we set until it plays.
  alSourceRewind(v.source);
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  return index;
}

// The oldest one-shot gives way: a crowd of coin pings loses its first, the music never.
int AudioSystem::StealVoice() {
  int oldest = -1;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const Voice& v = voices[i];
    // Main voices are never candidates. With a main voice of serial 7 and one-shots of 9 and 12,
    // the one-shot with 9 goes; with no one-shot at all the result stays -1 and the caller gives
    // up.
    if (v.oneShot && (oldest < 0 || v.serial < voices[static_cast<std::size_t>(oldest)].serial)) {
      oldest = static_cast<int>(i);
    }
  }
  if (oldest >= 0) ReleaseVoice(oldest);
  return oldest;
}

void AudioSystem::PrepareVoice(int v, int startFrame) {
  Voice& voice = voices[static_cast<std::size_t>(v)];
  ApplyParameters(voice);
  alSourcei(voice.source, AL_SAMPLE_OFFSET, std::clamp(startFrame, 0, voice.clip->frames() - 1));
}

void AudioSystem::StartVoice(int v) {
  Voice& voice = voices[static_cast<std::size_t>(v)];
  voice.scheduledAt = -1;
  alSourcePlay(voice.source);
  const bool listenerHolds = listenerPause && !voice.owner->ignoreListenerPause;
  // Played first and paused right after, because OpenAL ignores a pause on a source that has not
  // started. The hold bits let Hold start it again once every reason is gone.
  if (listenerHolds || applicationPaused) {
    alSourcePause(voice.source);
    voice.hold = (listenerHolds ? kHoldListener : 0) | (applicationPaused ? kHoldApplication : 0);
  }
}

void AudioSystem::PauseVoice(int v) {
  Voice& voice = voices[static_cast<std::size_t>(v)];
  // Without hold bits, the end of a listener or application pause no longer resumes this voice;
  // only ResumeVoice does. A pending schedule is dropped as well.
  voice.hold = 0;
  voice.scheduledAt = -1;
  alSourcePause(voice.source);
}

void AudioSystem::ResumeVoice(int v) {
  Voice& voice = voices[static_cast<std::size_t>(v)];
  // AL_INITIAL covers a voice paused before its scheduled start: it never played, so OpenAL left
  // it in that state. It now starts at once.
  if (AlState(voice) == AL_PAUSED || AlState(voice) == AL_INITIAL) StartVoice(v);
}

void AudioSystem::ReleaseVoice(int v) {
  Voice& voice = voices[static_cast<std::size_t>(v)];
  alSourceStop(voice.source);
  // The owner's link is cut only if it points at this voice, so ending a one-shot leaves the main
  // clip alone.
  if (voice.owner && voice.owner->mainVoice == v) voice.owner->mainVoice = -1;
  voice.owner = nullptr;
  voice.clip.reset();
  voice.hold = 0;
  voice.scheduledAt = -1;
}

void AudioSystem::ReleaseVoicesOf(const AudioSource& owner) {
  AwaitOutput();
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (voices[i].owner == &owner) ReleaseVoice(static_cast<int>(i));
  }
}

int AudioSystem::AlState(const Voice& voice) const {
  // Stays at stopped if the query fails, which lets ReclaimFinished free the voice.
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state;
}

bool AudioSystem::VoiceSounding(int v) const {
  const Voice& voice = voices[static_cast<std::size_t>(v)];
  return voice.scheduledAt >= 0 || voice.hold != 0 || AlState(voice) == AL_PLAYING;
}

bool AudioSystem::VoicePaused(int v) const {
  const Voice& voice = voices[static_cast<std::size_t>(v)];
  return voice.hold == 0 && voice.scheduledAt < 0 && AlState(voice) == AL_PAUSED;
}

int AudioSystem::VoiceOffset(int v) const {
  ALint frame = 0;
  alGetSourcei(voices[static_cast<std::size_t>(v)].source, AL_SAMPLE_OFFSET, &frame);
  return frame;
}

void AudioSystem::SetVoiceOffset(int v, int frame) {
  const Voice& voice = voices[static_cast<std::size_t>(v)];
  alSourcei(voice.source, AL_SAMPLE_OFFSET, std::clamp(frame, 0, voice.clip->frames() - 1));
}

void AudioSystem::ApplyParameters(Voice& voice) const {
  const AudioSource& s = *voice.owner;
  // A NaN volume passes through the clamp and is caught below as silence. The cap applies to the
  // whole product, so a volume of 0.5 with a group gain of 10 gives 5 and is not cut.
  float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * voice.volumeScale;
  if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->EffectiveGain();
  alSourcef(voice.source, AL_GAIN, std::isnan(gain) ? 0.0f : std::min(gain, kMaxSourceGain));
  const float pitch = std::isnan(s.pitch) ? 1.0f : std::clamp(s.pitch, 0.0f, kMaxPitch);
  alSourcef(voice.source, AL_PITCH, pitch);
  alSourcei(voice.source, AL_LOOPING, !voice.oneShot && s.loop ? AL_TRUE : AL_FALSE);
}

// ---------------------------------------------------------------- pauses and schedules

void AudioSystem::Hold(int reason, bool held) {
  for (Voice& v : voices) {
    if (!v.owner) continue;
    if (reason == kHoldListener && v.owner->ignoreListenerPause) continue;
    // Only voices that sound or are already held take a bit, so one paused by its owner stays
    // paused afterwards. With both reasons set `hold` is 3; lifting the listener pause leaves 2
    // and silence, and lifting the application pause gives 0 and resumes.
    if (held && (v.hold != 0 || AlState(v) == AL_PLAYING)) {
      if (v.hold == 0) alSourcePause(v.source);
      v.hold |= reason;
    } else if (!held && (v.hold & reason)) {
      v.hold &= ~reason;
      if (v.hold == 0) alSourcePlay(v.source);
    }
  }
}

void AudioSystem::StartDueVoices() {
  if (applicationPaused) return;
  const double now = dspTime();
  // FramesUntilNextStart rounds to the nearest frame, which may lie just before the exact time. A
  // start at frame 100.4 is rounded to 100, and the half frame of tolerance lets it begin there
  // instead of one frame late.
  const double halfFrame = output.IsLoopback() ? 0.5 / output.Frequency() : 0.0;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const Voice& v = voices[i];
    if (v.owner && v.scheduledAt >= 0 && v.scheduledAt <= now + halfFrame) {
      StartVoice(static_cast<int>(i));
    }
  }
}

long long AudioSystem::FramesUntilNextStart() const {
  long long nearest = kRenderChunk;
  for (const Voice& v : voices) {
    if (!v.owner || v.scheduledAt < 0) continue;
    const auto frame = std::llround(v.scheduledAt * output.Frequency());
    nearest = std::min(nearest, frame - framesRendered);
  }
  return nearest;
}

void AudioSystem::ReclaimFinished() {
  AwaitOutput();
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const Voice& v = voices[i];
    // Held and scheduled voices are still wanted although they are not playing. Of the rest only
    // stopped ones are freed; paused ones keep their place.
    if (!v.owner || v.hold != 0 || v.scheduledAt >= 0) continue;
    const int state = AlState(v);
    if (state == AL_STOPPED) ReleaseVoice(static_cast<int>(i));
  }
}

// ---------------------------------------------------------------- clip uploads

unsigned AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = uploads.find(clip.get());
  // The key is a bare address, so the weak pointer decides whether the entry still belongs to a
  // living clip.
  if (it != uploads.end() && !it->second.clip.expired()) return it->second.buffer;
  if (it != uploads.end()) {
    // A freed clip's address came back for a new one: its old upload is not in use any more.
    alDeleteBuffers(1, &it->second.buffer);
    uploads.erase(it);
  }
  std::vector<std::int16_t> downmix;
  if (clip->channels() > 2) downmix = FirstTwoChannels(*clip);
  const std::vector<std::int16_t>& pcm = downmix.empty() ? clip->pcm() : downmix;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // OpenAL copies the samples during this call, so the local downmix may go away afterwards.
  alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
  uploads[clip.get()] = Upload{clip, buffer};
  return buffer;
}

void AudioSystem::PurgeUploads() {
  framesSincePurge = 0;
  for (auto it = uploads.begin(); it != uploads.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = uploads.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
