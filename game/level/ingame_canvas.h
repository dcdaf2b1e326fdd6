#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CountdownDrawer;
class GoalMenu;
class PauseMenu;
class PlayModeToggle;

// The interface laid over a level. It only shows, hides and writes; the level play manager
// decides what happens.
class IngameCanvas : public engine::Component {
 public:
  engine::Ref<PauseMenu> pauseMenu;
  engine::Ref<GoalMenu> goalMenu;
  engine::Ref<CountdownDrawer> countdownDrawer;
  // Holders of the race result panel and the revive offer.
  engine::Ref<engine::SceneObject> rankedMenu;
  engine::Ref<engine::SceneObject> ghostMenu;
  engine::Ref<engine::Text> LevelNameText;
  engine::Ref<engine::Text> TimeDisplayText;
  // Writes the running time; set by the level play manager.
  std::function<void()> UpdateTime;
  engine::Ref<PlayModeToggle> playModeToggle;

  void WriteLevelText(int world, int level);
  // A map played from a file shows its own name.
  void WriteLevelText(const std::string& mapName);
  void ShowTime();
  void HideTime();
  void WriteTime(int time);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
