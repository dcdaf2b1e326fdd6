/*
 * Installs the scene's world sound player behind both world hooks, one restarting a sound and one
 * overlapping it. Sources are made before the hooks are set, so a request never meets an
 * unprepared table.
 */
#include "game/audio/world_audio_manager.h"

#include "engine/core/scene_object.h"
#include "game/audio/sound_hooks.h"
#include "game/core/static_instance.h"

namespace game {

void WorldAudioManager::PlayOneShot(const std::string& sound) {
  if (Sound* found = Prepare(sound)) found->source->PlayOneShot(found->clip);
}

void WorldAudioManager::Awake() {
  if (!TryTakeInstance(instance, *this)) {
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  SetUpSources();
  SoundHooks::playWorldSound = [](const std::string& name) {
    if (instance) instance->Play(name);
  };
  SoundHooks::playWorldOneShot = [](const std::string& name) {
    if (instance) instance->PlayOneShot(name);
  };
}

void WorldAudioManager::OnDestroy() {
  // A duplicate that Awake turned away leaves the active player's hooks in place.
  if (instance.get() != this) return;
  instance.Reset();
  SoundHooks::playWorldSound = nullptr;
  SoundHooks::playWorldOneShot = nullptr;
}

}  // namespace game
