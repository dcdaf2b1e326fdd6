#pragma once

#include <string>
#include <string_view>

namespace game {

// Where the game's asset folder (levels, art, tilesets) lies. The environment variable
// PEBBLETREKS_ASSETS wins; otherwise the first "assets" folder found in the working directory
// or up to three levels above it; SetRoot overrides both (command line, tests).
class AssetPath {
 public:
  static std::string Root();
  static void SetRoot(std::string folder);
  // Root() + "/" + relative.
  static std::string Of(std::string_view relative);
  static void ResetStaticsForTesting();

 private:
  static inline std::string root;
};

}  // namespace game
