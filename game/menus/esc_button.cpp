#include "game/menus/esc_button.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/menus/v_button.h"

namespace game {

void EscButton::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (VButton* button = gameObject().GetComponent<VButton>()) button->InvokeManually();
}

}  // namespace game
