#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/level/play_mode.h"

namespace engine {
class SceneObject;
}

namespace game {

// Holds the program-wide play mode and, on a level template, shows the objects that exist only
// in the current mode.
class PlayModeSwitch : public engine::Component {
 public:
  static constexpr const char* HardModeEnabledKey = "HardModeEnabled";

  // The current mode; easy at program start, never saved.
  static inline PlayMode playMode = PlayMode::easy;

  static bool IsHardMode() { return playMode == PlayMode::hard; }
  static bool IsHardModeEnabled();
  static void EnableHardMode();
  static void ResetStaticsForTesting() { playMode = PlayMode::easy; }

  std::vector<engine::Ref<engine::SceneObject>> onlyEasyTilemaps;
  std::vector<engine::Ref<engine::SceneObject>> onlyHardTilemaps;

 protected:
  void OnEnable() override;
};

}  // namespace game
