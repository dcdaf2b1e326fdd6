#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/music_loop.h"
#include "game/audio/sound.h"

namespace game {

// The game's sound tables and music, rendered from the recipes under assets/sound/ the first
// time they are asked for and kept for the rest of the run (rendering takes a moment). A
// missing or broken recipe logs one warning and leaves its sound silent.
class GameSounds {
 public:
  // "Jump", "Land".
  static std::vector<Sound> PlayerSounds();
  // "ButtonDown", "ButtonUp", "ScrollMenu", "Victory".
  static std::vector<Sound> InterfaceSounds();
  // "Coin", "SugarCollect", "Death", "GoalSplash".
  static std::vector<Sound> WorldSounds();
  // The menu's music ("menu") or a world's ("meadow", "caverns", "peaks").
  static MusicLoop Music(const std::string& name);
  // The music of world 1, 2 or 3; the first world's for any other.
  static std::string MusicOfWorld(int world);

  static std::shared_ptr<engine::AudioClip> Effect(const std::string& file);
  static void ResetStaticsForTesting() {
    effects.clear();
    music.clear();
  }

  // Everything rendered so far. A tool that plays level after level in one process resets the
  // game's statics between them and hands this back afterwards: the recipes have not changed,
  // and rendering a world's music is most of the cost of starting a level.
  struct Rendered {
    std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
    std::map<std::string, MusicLoop> music;
  };
  static Rendered KeepRendered() { return {effects, music}; }
  static void RestoreRendered(Rendered rendered) {
    effects = std::move(rendered.effects);
    music = std::move(rendered.music);
  }

 private:
  static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  static inline std::map<std::string, MusicLoop> music;
};

}  // namespace game
