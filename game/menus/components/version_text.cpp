/*
 * Copies the application's version string into the linked text on Awake, and does nothing when no
 * text is linked.
 */
#include "game/menus/components/version_text.h"

#include "engine/core/application.h"

namespace game {

void VersionText::Awake() {
  if (text) text->text = engine::Application::Version();
}

}  // namespace game
