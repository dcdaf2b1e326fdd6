#include "game/audio/audio_builders.h"

#include <string>

#include "engine/core/scene_object.h"
#include "game/audio/audio_manager.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/game_sounds.h"
#include "game/audio/ui_audio_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/audio/world_audio_manager.h"
#include "game/scenes/start_call.h"

namespace game {
namespace {

using engine::SceneObject;

// Music sits under the effects so that a coin or a jump is never drowned.
constexpr float kMusicVolume = 0.55f;
// A death fades the level's music out and the next attempt fades it in where it was, after the
// death shake (0.7 s) and the countdown (2.4 s): fading out over that whole time, the music
// sinks under the retry and comes back instead of stopping dead for two seconds at every death.
constexpr float kLevelMusicFadeOut = 3.0f;

BackgroundMusicManager& BuildMusic(const std::string& name) {
  auto& music = SceneObject::Create("BackgroundMusic").AddComponent<BackgroundMusicManager>();
  const MusicLoop loop = GameSounds::Music(name);
  music.clip = loop.clip;
  music.loopStartTime = loop.loopStartTime;
  music.audioMixerGroup = GameAudioMixer::Music();
  music.volume = kMusicVolume;
  music.fadeOutTime = 0.6f;
  return music;
}

}  // namespace

void BuildBackgroundAudio() {
  SceneObject& audio = SceneObject::Create("Audio");
  audio.AddComponent<StartCall>().onStart.Subscribe([] { GameAudioMixer::ApplySavedVolumes(); });
  auto& ui = SceneObject::Create("UIAudioManager", &audio).AddComponent<UIAudioManager>();
  ui.mixerGroup = GameAudioMixer::Effects();
  ui.sounds = GameSounds::InterfaceSounds();
  auto& character = SceneObject::Create("PlayerAudio", &audio).AddComponent<AudioManager>();
  character.playerCharacter = true;
  character.mixerGroup = GameAudioMixer::Effects();
  character.sounds = GameSounds::PlayerSounds();
  SceneObject::Create("VibrationController", &audio).AddComponent<VibrationController>();
}

void BuildWorldAudio(int world) {
  auto& sounds = SceneObject::Create("WorldAudioManager").AddComponent<WorldAudioManager>();
  sounds.mixerGroup = GameAudioMixer::Effects();
  sounds.sounds = GameSounds::WorldSounds();
  BuildMusic(GameSounds::MusicOfWorld(world)).fadeOutTime = kLevelMusicFadeOut;
}

void BuildMenuMusic() {
  BackgroundMusicManager& music = BuildMusic("menu");
  engine::Ref<BackgroundMusicManager> self(music);
  music.gameObject().AddComponent<StartCall>().onStart.Subscribe([self] {
    if (self) self->FadeInMusic();
  });
}

}  // namespace game
