/*
 * Switches the button and panel canvases together, skipping a reference that is not set.
 */
#include "game/level/pause_menu.h"

#include "engine/core/scene_object.h"

namespace game {

void PauseMenu::Show(bool button, bool panel) {
  if (PauseButtonCanvas) PauseButtonCanvas->SetActive(button);
  if (ResumeButtonsCanvas) ResumeButtonsCanvas->SetActive(panel);
}

}  // namespace game
