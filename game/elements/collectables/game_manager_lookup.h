#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "game/core/save.h"
#include "game/level/goal.h"

namespace game {

// What the sugar and the tutorials ask of the scene's level play manager: the key of the level
// now loaded and its goal. The manager installs `find` when it starts in a world scene; until
// then (and in scenes without one) `Find` gives none.
struct GameManagerLookup {
  struct View {
    std::string currentLevelKey;
    engine::Ref<Goal> goal;
  };
  static inline std::function<std::optional<View>()> find;

  static std::optional<View> Find() { return find ? find() : std::nullopt; }
  // The cleared-as value of a level: 0 not cleared, 1 in easy, 2 in hard; any other stored
  // number reads as 0.
  static int GetClearedAs(const std::string& key) {
    const int value = Save::GetInt(key, 0);
    return value >= 0 && value <= 2 ? value : 0;
  }
  static void ResetStaticsForTesting() { find = nullptr; }
};

}  // namespace game
