#pragma once

#include "engine/core/component.h"

namespace engine {

// The ears of the scene. Sources are not positioned, so the component only marks the camera
// that hears; the pause and volume it exposes are global, held by the current audio system
// (a fresh engine starts unpaused at volume 1), and do nothing without one.
class AudioListener : public Component {
 public:
  // Pauses every AudioSource except those with ignoreListenerPause (the pause menu's music).
  static bool pause();
  static void SetPause(bool paused);
  // Linear gain over the whole mix, in [0, 1].
  static float volume();
  static void SetVolume(float value);
};

}  // namespace engine
