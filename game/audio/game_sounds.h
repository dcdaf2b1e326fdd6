#pragma once

#include <map>
#include <memory>
#include <string>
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

 private:
  static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  static inline std::map<std::string, MusicLoop> music;
};

}  // namespace game
