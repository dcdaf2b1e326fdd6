#pragma once

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

// The music of a scene: one clip looped without a gap, its first pass from the start (an intro)
// and every later pass from `loopStartTime`. Two audio players take turns so that the next pass
// is already lined up when the current one ends. Fades and the loop run in real time, so the
// music goes on while the game's time scale is 0. The level play reaches it through MusicHooks.
class BackgroundMusicManager : public engine::Component {
 public:
  std::array<engine::Ref<engine::AudioSource>, 2> tracks;
  // The pending switch to the other player, if any.
  engine::Coroutine playScheduled;
  std::shared_ptr<engine::AudioClip> clip;
  std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup;
  // Linear target volume; 1 unless the scene sets it.
  float volume = 1.0f;
  // Seconds of real time; 1 unless the scene sets it.
  float fadeOutTime = 1.0f;
  // Seconds of real time.
  float fadeInTime = 0.5f;
  // Seconds into the clip where every pass after the first begins (the end of the intro).
  float loopStartTime = 0.0f;
  // Index of the player carrying the music now.
  int activeSource = 0;
  // The players' positions in seconds, refreshed every physics step for inspection.
  float timeRemaining0 = 0;
  float timeRemaining1 = 0;
  engine::Coroutine fadeOut;
  bool fadeOutRunning = false;

  void PlayMusic();
  void PauseMusic();
  void RestartMusic();
  void FadeInMusic();
  void FadeOutMusic();
  engine::Routine FadeIn();
  engine::Routine FadeOut();

  static void ResetStaticsForTesting() { hooked.Reset(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Waits until `delay` seconds from now, less a small lead, then hands the music over.
  engine::Routine LoopSwitch(float delay);
  void BeginLoopSwitch(float delay);
  void StopLoopSwitch();
  engine::AudioSource* Active() const { return tracks[activeSource].get(); }
  engine::AudioSource* Inactive() const { return tracks[1 - activeSource].get(); }
  // Seconds until the active player runs out of clip; 0 once it has.
  float Remaining() const;
  void InstallHooks();

  // The manager that the level play's music requests reach: the newest one made.
  static inline engine::Ref<BackgroundMusicManager> hooked;
};

}  // namespace game
