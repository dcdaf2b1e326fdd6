#include "game/menus/window_popper.h"

#include "engine/core/debug.h"
#include "game/menus/popup_window.h"

namespace game {

// Hands both texts to the current popup instance; a scene without one gets a warning naming the
// heading instead.
void WindowPopper::PopWindow() {
  if (!PopupWindow::instance) {
    engine::Debug::LogWarning("No PopupWindow to show \"" + heading +
                              "\": the scene needs one for its info buttons");
    return;
  }
  PopupWindow::instance->Pop(heading, description);
}

}  // namespace game
