/*
 * Turns tables of names and mix values into playable sounds, and loads music loops by name. Each
 * table row goes through Effect, which gets its clip from a recipe and a cache file under the
 * persistent data path. Music and effects each keep what they loaded in a map, so a later request
 * for the same name skips the files.
 */
#include "game/audio/game_sounds.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/audio/music_cache.h"
#include "game/core/asset_path.h"

namespace game {
namespace {

// One row of a table: the sound's name, its recipe under assets/sound/effects/ and how it sits
// in the mix.
struct Row {
  const char* name;
  const char* file;
  // These defaults fill in where a row stops early: {"Death", "death", 0.8f} keeps both variances
  // at 0.1.
  float volume = 0.75f;
  float volumeVariance = 0.1f;
  float pitchVariance = 0.1f;
};

std::vector<Sound> Table(std::initializer_list<Row> rows) {
  std::vector<Sound> sounds;
  for (const Row& row : rows) {
    Sound sound;
    sound.name = row.name;
    sound.clip = GameSounds::Effect(row.file);
    sound.volume = row.volume;
    sound.volumeVariance = row.volumeVariance;
    sound.pitchVariance = row.pitchVariance;
    sounds.push_back(std::move(sound));
  }
  return sounds;
}

}  // namespace

std::vector<Sound> GameSounds::PlayerSounds() {
  // Jumps come every second or two: a little quieter than the rest, and varied more.
  return Table({{"Jump", "jump", 0.55f, 0.1f, 0.12f}, {"Land", "land", 0.5f, 0.15f, 0.12f}});
}

std::vector<Sound> GameSounds::InterfaceSounds() {
  // The buttons choose their own pitch; the jingle keeps its key so it fits the music.
  return Table({{"ButtonDown", "button_down", 0.7f},
                {"ButtonUp", "button_up", 0.7f},
                {"ScrollMenu", "scroll_menu", 0.5f},
                {"Victory", "victory", 0.8f, 0.05f, 0.0f}});
}

std::vector<Sound> GameSounds::WorldSounds() {
  return Table({{"Coin", "coin", 0.6f, 0.1f, 0.06f},
                {"SugarCollect", "sugar_collect", 0.75f, 0.05f, 0.04f},
                {"Death", "death", 0.8f},
                {"GoalSplash", "goal_splash", 0.75f}});
}

MusicLoop GameSounds::Music(const std::string& name) {
  auto found = music.find(name);
  if (found != music.end()) return found->second;
  MusicLoop loop =
      MusicCache::Load(AssetPath::Of("sound/music/" + name + ".json"),
                       std::filesystem::path(engine::Application::PersistentDataPath()) / "cache" /
                           (name + ".music"));
  if (!loop) engine::Debug::LogWarning("Music " + loop.error + ": the music stays silent");
  // Stored even when loading failed, so later requests get the same silent loop without another
  // attempt or warning.
  return music[name] = loop;
}

std::string GameSounds::MusicOfWorld(int world) {
  switch (world) {
    case 2:
      return "caverns";
    case 3:
      return "peaks";
    // World 1 lands here, and so does a number without its own case, such as 0 or 4.
    default:
      return "meadow";
  }
}

std::shared_ptr<engine::AudioClip> GameSounds::Effect(const std::string& file) {
  auto found = effects.find(file);
  if (found != effects.end()) return found->second;
  // For "jump" the recipe is sound/effects/jump.json and the cache file cache/effects/jump.sound;
  // the subfolder keeps effects apart from the music's cache files.
  engine::ClipResult clip =
      MusicCache::LoadEffect(AssetPath::Of("sound/effects/" + file + ".json"),
                             std::filesystem::path(engine::Application::PersistentDataPath()) /
                                 "cache" / "effects" / (file + ".sound"));
  if (!clip) engine::Debug::LogWarning("Sound " + clip.error + ": it stays silent");
  // A failed load leaves an empty clip in the map, which then answers for this file.
  return effects[file] = clip.clip;
}

}  // namespace game
