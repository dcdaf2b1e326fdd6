#include "game/menus/menu_pos.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace game {

float MenuPos::HeightFor(int yPos, float aspect) {
  // The canvas keeps the reference width on screen; its visible height grows as the screen
  // gets taller than 16:9.
  return static_cast<float>(yPos) * 1440.0f * (16.0f / 9.0f) / aspect;
}

void MenuPos::Start() {
  const int height = engine::Input::screenHeight();
  const float aspect =
      height > 0 ? static_cast<float>(engine::Input::screenWidth()) / height : 16.0f / 9.0f;
  const engine::Vector2 local{0, HeightFor(yPos, aspect)};
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->SetLocalPosition(local);
  } else {
    gameObject().transform.SetLocalPosition({local.x, local.y, 0});
  }
}

}  // namespace game
