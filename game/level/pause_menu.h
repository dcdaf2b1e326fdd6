#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

// The pause button shown during play and the pause panel behind it. The level play manager
// wires what the buttons do.
class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> PauseButton;
  engine::Ref<engine::Button> ResumeButton;
  engine::Ref<engine::Button> RetryButton;
  engine::Ref<engine::Button> ExitMenuButton;
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::SceneObject> PauseButtonCanvas;
  engine::Ref<engine::SceneObject> ResumeButtonsCanvas;

  // During play: the button, no panel.
  void hideMenu() { Show(true, false); }
  // While paused: the panel, no button.
  void showMenu() { Show(false, true); }
  // After a death and at the goal: neither.
  void deactivate() { Show(false, false); }

 private:
  void Show(bool button, bool panel);
};

}  // namespace game
