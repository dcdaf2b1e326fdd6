/*
 * Forwards the global pause and volume to the current audio system, looked up on each call;
 * without one, reads give unpaused and volume 1, and writes are dropped.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

bool AudioListener::pause() {
  AudioSystem* system = AudioSystem::Current();
  return system && system->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetListenerPause(paused);
}

float AudioListener::volume() {
  AudioSystem* system = AudioSystem::Current();
  return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
  if (AudioSystem* system = AudioSystem::Current()) system->SetListenerVolume(value);
}

}  // namespace engine
