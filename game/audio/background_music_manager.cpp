#include "game/audio/background_music_manager.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "game/audio/feedback_hooks.h"

namespace game {
namespace {

// How long before the end of a pass the switch wakes up to line up the next pass: enough to
// land before the clip ends even when a frame runs late.
constexpr float kSwitchLead = 0.015f;
// Step of the fades, in seconds of real time.
constexpr float kFadeStep = 0.02f;

}  // namespace

void BackgroundMusicManager::Awake() {
  for (auto& track : tracks) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = clip;
    source.ignoreListenerPause = true;
    source.outputAudioMixerGroup = audioMixerGroup;
    source.volume = volume;
    track = source;
  }
  InstallHooks();
}

void BackgroundMusicManager::FixedUpdate() {
  if (tracks[0]) timeRemaining0 = tracks[0]->time();
  if (tracks[1]) timeRemaining1 = tracks[1]->time();
}

void BackgroundMusicManager::OnDestroy() {
  if (hooked.get() != this) return;
  hooked.Reset();
  MusicHooks::ResetStaticsForTesting();
}

void BackgroundMusicManager::PlayMusic() {
  if ((Inactive() && Inactive()->isPlaying()) || !clip || !Active()) return;
  // A player that still sounds goes on from where it is: playing it again would start the
  // clip over, and a fade-in over a fade-out would restart the music from its intro.
  if (!Active()->isPlaying()) Active()->Play();
  if (Inactive()) Inactive()->Pause();
  BeginLoopSwitch(static_cast<float>(clip->length()) - Active()->time());
}

// The next pass starts on the audio clock exactly where this one ends, and this one plays out
// its last moments by itself: pausing it early would skip them and click at every loop.
engine::Routine BackgroundMusicManager::LoopSwitch(float delay) {
  co_await engine::WaitForSecondsRealtime(delay - kSwitchLead);
  engine::AudioSource* next = Inactive();
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!next || !Active() || !clip || !audio) co_return;
  const float remaining = Remaining();
  next->Stop();
  next->SetTime(loopStartTime);
  next->PlayScheduled(audio->dspTime() + remaining);
  activeSource = 1 - activeSource;
  // This routine is the pending switch: it hands over to its successor without stopping itself.
  playScheduled =
      StartCoroutine(LoopSwitch(remaining + static_cast<float>(clip->length()) - loopStartTime));
}

void BackgroundMusicManager::BeginLoopSwitch(float delay) {
  // One switch at a time: a second one would hand the music over twice per pass.
  StopLoopSwitch();
  playScheduled = StartCoroutine(LoopSwitch(delay));
}

void BackgroundMusicManager::StopLoopSwitch() {
  if (playScheduled.IsRunning()) StopCoroutine(playScheduled);
  playScheduled = {};
}

float BackgroundMusicManager::Remaining() const {
  if (!Active()->isPlaying()) return 0;
  return std::max(0.0f, static_cast<float>(clip->length()) - Active()->time());
}

void BackgroundMusicManager::PauseMusic() {
  StopLoopSwitch();
  if (Active()) Active()->Pause();
}

void BackgroundMusicManager::RestartMusic() {
  if (Active()) Active()->SetTime(0);
  PlayMusic();
}

void BackgroundMusicManager::FadeInMusic() {
  StartCoroutine(FadeIn());
}

void BackgroundMusicManager::FadeOutMusic() {
  fadeOut = StartCoroutine(FadeOut());
}

engine::Routine BackgroundMusicManager::FadeIn() {
  if (fadeOut.IsRunning()) StopCoroutine(fadeOut);
  PlayMusic();
  if (!Active()) co_return;
  Active()->volume = 0;
  while (Active() && Active()->volume < volume) {
    Active()->volume += volume * kFadeStep / fadeInTime;
    co_await engine::WaitForSecondsRealtime(kFadeStep);
  }
}

engine::Routine BackgroundMusicManager::FadeOut() {
  fadeOutRunning = true;
  while (Active() && Active()->volume > 0) {
    Active()->volume -= volume * kFadeStep / fadeOutTime;
    co_await engine::WaitForSecondsRealtime(kFadeStep);
  }
  PauseMusic();
  if (Inactive()) Inactive()->volume = volume;
  fadeOutRunning = false;
}

void BackgroundMusicManager::InstallHooks() {
  hooked = this;
  MusicHooks::fadeOutMusic = [] {
    if (hooked) hooked->FadeOutMusic();
  };
  MusicHooks::pauseMusic = [] {
    if (hooked) hooked->PauseMusic();
  };
  MusicHooks::fadeInMusic = [] {
    if (hooked) hooked->FadeInMusic();
  };
}

}  // namespace game
