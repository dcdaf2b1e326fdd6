/*
 * Opens and closes the shop page, swapping it with the objects it hides and building the preview
 * stage for that time. IsOpen reads the page's own active flag, so a second Open or Close does
 * nothing.
 */
#include "game/shop/shop_window.h"

#include "engine/core/scene_object.h"
#include "game/shop/player_preshow.h"

namespace game {

void ShopWindow::Open() {
  if (!page || IsOpen()) return;
  for (auto& hidden : hiddenWhileOpen) {
    if (hidden) hidden->SetActive(false);
  }
  page->SetActive(true);
  if (!preview || stage) return;
  stage = preview.Instantiate();
  if (auto* found = stage->GetComponentInChildren<PlayerPreshow>(true))
    preshow = found->gameObject();
}

void ShopWindow::Close() {
  if (!IsOpen()) return;
  page->SetActive(false);
  if (preshow) engine::SceneObject::Destroy(preshow.get());
  if (stage) engine::SceneObject::Destroy(stage.get());
  stage = preshow = nullptr;
  for (auto& hidden : hiddenWhileOpen) {
    if (hidden) hidden->SetActive(true);
  }
}

}  // namespace game
