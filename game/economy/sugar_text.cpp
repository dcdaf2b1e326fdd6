#include "game/economy/sugar_text.h"

#include <string>

#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/sugar_management.h"

namespace game {

void SugarText::Start() {
  // The total lives in the save store, so the text needs no wallet in the scene.
  if (text) text->text = std::to_string(Save::GetInt(SugarManagement::PreferenceName));
}

}  // namespace game
