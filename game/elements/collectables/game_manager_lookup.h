#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "game/level/goal.h"

namespace game {

// What the sugar and the tutorials ask of the scene's level play manager: the key of the level
// now loaded and its goal. `Find` looks for the GameManager in the loaded scenes; tests install
// `find` to stand in for a world scene.
struct GameManagerLookup {
  struct View {
    std::string currentLevelKey;
    engine::Ref<Goal> goal;
  };
  static inline std::function<std::optional<View>()> find;

  // None when no scene holds a GameManager.
  static std::optional<View> Find();
  // The cleared-as value of a level: 0 not cleared, 1 in easy, 2 in hard.
  static int GetClearedAs(const std::string& key);
  static void ResetStaticsForTesting() { find = nullptr; }
};

}  // namespace game
