/*
 * Makes the first interface sound player the one that answers SoundHooks, and withdraws the hook
 * when that player goes.
 */
#include "game/audio/ui_audio_manager.h"

#include "engine/core/scene_object.h"
#include "game/audio/sound_hooks.h"
#include "game/core/static_instance.h"

namespace game {

void UIAudioManager::Play(const std::string& sound, float pitch, float pitchVariance) {
  if (Sound* found = Prepare(sound, pitch, pitchVariance)) found->source->Play();
}

void UIAudioManager::Awake() {
  if (!TryTakeInstance(instance, *this)) {
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  SetUpSources();
  // Captures nothing and looks up `instance` at each call, so it holds no pointer to a particular
  // player.
  SoundHooks::playUiSound = [](const std::string& name) {
    if (instance) instance->Play(name);
  };
}

void UIAudioManager::OnDestroy() {
  // A rejected duplicate must not clear the first player's hook.
  if (instance.get() != this) return;
  instance.Reset();
  SoundHooks::playUiSound = nullptr;
}

}  // namespace game
