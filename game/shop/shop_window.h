#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace game {

// The shop's page over the menu. While it is open the menu's pages step aside, so the live
// preview of the player runs on the meadow behind the shop; closing it (its back button, or
// the back key) brings them back.
class ShopWindow : public engine::Component {
 public:
  // The page itself, off while the shop is closed.
  engine::Ref<engine::SceneObject> page;
  // What the open shop hides (the menu's pages).
  std::vector<engine::Ref<engine::SceneObject>> hiddenWhileOpen;
  // The preview's stage, made on each opening and removed on closing.
  engine::Template preview;

  void Open();
  void Close();
  bool IsOpen() const { return page && page->activeSelf(); }

 private:
  engine::Ref<engine::SceneObject> stage;
  // The preview moves itself under the character it builds, out of the stage.
  engine::Ref<engine::SceneObject> preshow;
};

}  // namespace game
