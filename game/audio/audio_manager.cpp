/*
 * Routes the character's sound requests to the newest player flagged for them.
 */
#include "game/audio/audio_manager.h"

#include "game/player/player_hooks.h"

namespace game {

void AudioManager::Awake() {
  SetUpSources();
  if (!playerCharacter) return;
  hooked = this;
  PlayerHooks::playPlayerSound = [](const std::string& name) {
    if (hooked) hooked->Play(name);
  };
}

void AudioManager::OnDestroy() {
  // A newer player may have taken over the hook; clearing it here would mute that one.
  if (hooked.get() != this) return;
  hooked.Reset();
  PlayerHooks::playPlayerSound = nullptr;
}

}  // namespace game
