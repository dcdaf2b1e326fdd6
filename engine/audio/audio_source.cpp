/*
 * Plays clips through voices taken from the current audio system. Play and PlayScheduled share one
 * main voice, whose index is kept in mainVoice (negative for none), while each PlayOneShot takes a
 * voice of its own. A voice is acquired, then prepared, then started. A position set while there
 * is no main voice waits in pendingFrame until PrepareMain passes it on.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"

namespace engine {

AudioSource::~AudioSource() {
  // Normally OnDisable has let go already; a source destroyed without ever waking has not.
  if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoicesOf(*this);
}

AudioSystem* AudioSource::PrepareMain() {
  if (!clip) return nullptr;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + name() + "' cannot play while disabled: enable it " +
                      "(and its object) first");
    return nullptr;
  }
  AudioSystem* system = AudioSystem::Current();
  if (!system) return nullptr;
  // The old main voice goes first, so playing again restarts the sound instead of layering it;
  // one-shots keep their voices.
  if (mainVoice >= 0) system->ReleaseVoice(mainVoice);
  mainVoice = system->AcquireVoice(*this, clip, false);
  if (mainVoice < 0) return nullptr;
  system->PrepareVoice(mainVoice, pendingFrame);
  // The position is used once: the next start is from frame 0 unless it is set again.
  pendingFrame = 0;
  return system;
}

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Current();
  // Only a paused voice that still holds the assigned clip is resumed; after a change of clip, or
  // while already playing, Play starts over.
  const bool sameClip = system && mainVoice >= 0 && system->voices[mainVoice].clip == clip;
  if (sameClip && system->VoicePaused(mainVoice)) {
    system->ResumeVoice(mainVoice);
    return;
  }
  if (AudioSystem* ready = PrepareMain()) ready->StartVoice(mainVoice);
}

void AudioSource::PlayScheduled(double dspTime) {
  if (AudioSystem* system = PrepareMain()) {
    system->voices[mainVoice].scheduledAt = std::max(0.0, dspTime);
    // Run at once, so a time that has already come need not wait for a later check.
    system->StartDueVoices();
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) return;
  AudioSystem* system = AudioSystem::Current();
  if (!system || !isActiveAndEnabled()) return;
  const int v = system->AcquireVoice(*this, oneShotClip, true);
  if (v < 0) return;
  // Negative and NaN scales become silence; values above 1 are not capped here.
  system->voices[v].volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  system->PrepareVoice(v, 0);
  system->StartVoice(v);
}

void AudioSource::Pause() {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  system->AwaitOutput();
  // Goes by owner rather than mainVoice, so one-shots pause too.
  for (std::size_t i = 0; i < system->voices.size(); ++i) {
    if (system->voices[i].owner == this) system->PauseVoice(static_cast<int>(i));
  }
}

void AudioSource::UnPause() {
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  system->AwaitOutput();
  for (std::size_t i = 0; i < system->voices.size(); ++i) {
    if (system->voices[i].owner == this) system->ResumeVoice(static_cast<int>(i));
  }
}

void AudioSource::Stop() {
  pendingFrame = 0;
  if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoicesOf(*this);
  // The index must not outlive the release, or later calls would act on a voice this source no
  // longer holds.
  mainVoice = -1;
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = AudioSystem::Current();
  return system && mainVoice >= 0 && system->VoiceSounding(mainVoice);
}

int AudioSource::timeSamples() const {
  AudioSystem* system = AudioSystem::Current();
  if (system && mainVoice >= 0) return system->VoiceOffset(mainVoice);
  return pendingFrame;
}

void AudioSource::SetTimeSamples(int frame) {
  // The last frame is the highest position: 100 frames allow 0 to 99, and an empty or missing clip
  // only 0.
  const int limit = clip ? std::max(0, clip->frames() - 1) : 0;
  const int clamped = std::clamp(frame, 0, limit);
  AudioSystem* system = AudioSystem::Current();
  if (system) system->ReclaimFinished();  // a clip that ran out starts afresh from here
  if (system && mainVoice >= 0) {
    system->SetVoiceOffset(mainVoice, clamped);
  } else {
    pendingFrame = clamped;
  }
}

float AudioSource::time() const {
  return clip ? static_cast<float>(timeSamples()) / static_cast<float>(clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!clip || std::isnan(seconds)) return;
  // Computed in double because a float holds whole numbers exactly only up to 16777216, about 380
  // seconds at 44100 Hz. At that rate 0.5 seconds is frame 22050.
  SetTimeSamples(static_cast<int>(std::lround(static_cast<double>(seconds) * clip->frequency())));
}

void AudioSource::OnEnable() {
  // OnDisable has cleared the voice and the pending position, so a source enabled again plays from
  // the start.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
