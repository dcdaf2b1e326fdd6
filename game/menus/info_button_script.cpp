#include "game/menus/info_button_script.h"

#include "engine/core/scene_object.h"

namespace game {

void InfoButtonScript::SpawnCanvas() {
  // A second tap while it is open must not stack another copy on top.
  if (shown || !infoCanvas) return;
  engine::SceneObject& copy = infoCanvas.Instantiate(parent.get());
  copy.SetActive(true);
  shown = copy;
}

void InfoButtonScript::DespawnCanvas() {
  if (!shown) return;
  shown->SetActive(false);
  engine::SceneObject::Destroy(shown.get());
  shown.Reset();
}

}  // namespace game
