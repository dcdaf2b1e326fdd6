#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/music_loop.h"

namespace game {

// Synthesising a world's music is most of a level's start, and its result only changes with the
// recipe or the synthesiser: the rendered samples are kept in a file, keyed by the recipe's
// text and the synthesiser's version, and read back on later starts. A cache file that is
// missing, damaged, or made from another recipe is ignored and rendered anew (and rewritten).
class MusicCache {
 public:
  // The music of the recipe file at `recipePath`, read from `cacheFile` when it holds this
  // recipe's samples, else rendered and written there (a failed write only costs the next start).
  static MusicLoop Load(const std::string& recipePath, const std::filesystem::path& cacheFile);
  // The same for a sound effect's recipe (one sequence): every start used to synthesise each of
  // the game's effects again, a tenth of a start's work.
  static engine::ClipResult LoadEffect(const std::string& recipePath,
                                       const std::filesystem::path& cacheFile);

  // The key a cache file of this recipe text carries.
  static std::uint64_t Key(const std::string& recipeText);
};

}  // namespace game
