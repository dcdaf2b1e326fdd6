#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

// The scene of one world: camera and background, the level play manager and its catalogue
// filled from the world manifest, the stopwatch, the character factory, the death burst pool
// and the in-level interface.
class WorldScene {
 public:
  // When set, every world scene plays this one map instead of its manifest levels, so that a
  // level designer can try a map straight from the editor (--level path/to/map.tmj).
  static inline std::string mapOverride;

  static void Build(engine::Scene& scene, int world);
  static void ResetStaticsForTesting() { mapOverride.clear(); }
};

}  // namespace game
