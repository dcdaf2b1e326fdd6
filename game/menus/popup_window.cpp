/*
 * Fills in the texts before showing the canvas, and hides it on Start and Close; a part left unset
 * is skipped.
 */
#include "game/menus/popup_window.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/static_instance.h"

namespace game {

void PopupWindow::Start() {
  if (!TryTakeInstance(instance, *this))
    engine::Debug::Log("instance does already exist: PopupWindow");
  if (canvas) canvas->SetActive(false);
}

// A second call while the popup is open replaces its texts; nothing is queued.
void PopupWindow::Pop(const std::string& heading, const std::string& description) {
  if (headingText) headingText->text = heading;
  if (descriptionText) descriptionText->text = description;
  if (canvas) canvas->SetActive(true);
}

void PopupWindow::Close() {
  if (canvas) canvas->SetActive(false);
}

}  // namespace game
