#pragma once

#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// Plays a clip on its scene object. Sources are not positioned: this is a 2D game and every
// sound is heard at full width. Fields may be changed at any time; the audio system applies
// them at once when playing starts and at the end of every frame while it sounds.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  // Linear gain in [0, 1]; 1 unless set.
  float volume = 1;
  // Playback rate: 2 plays an octave up in half the time. Clamped to [0, 8]; 1 unless set.
  float pitch = 1;
  bool loop = false;
  // Silences the source without stopping it.
  bool mute = false;
  // Play() on enable; true unless set (players that a script drives set it false).
  bool playOnAwake = true;
  // Keeps sounding while AudioListener is paused (the pause menu's music).
  bool ignoreListenerPause = false;
  // The mixer group this source feeds; none: straight to the listener.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Plays `clip`: resumes a paused source where it stopped, restarts one that is playing, and
  // starts a stopped one at the position SetTime gave (0 unless set). Does nothing without a
  // clip; a disabled source logs a warning instead.
  void Play();
  // Starts on the audio clock (AudioSystem::dspTime) at `dspTime`; at once if that has passed.
  // Exact to the frame when rendering offline, to the frame of the engine otherwise.
  void PlayScheduled(double dspTime);
  // Plays `oneShotClip` on a voice of its own at volume × `volumeScale`, overlapping whatever
  // else this source plays; Stop and Pause reach it, SetTime and loop do not.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1);
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; the position returns to 0.
  void Stop();

  // The main clip is playing, scheduled, or held only by a listener or application pause.
  bool isPlaying() const;
  // Playback position of the main clip, in seconds / in frames of the clip.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int frame);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // Starts the main voice (prepared, positioned) and returns the system, or nullptr.
  AudioSystem* PrepareMain();

  int mainVoice = -1;    // index of the voice carrying `clip`, -1 when none
  int pendingFrame = 0;  // where a stopped source starts next
};

}  // namespace engine
