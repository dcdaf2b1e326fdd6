/*
 * Sets the strip's size once in Start, so children added later do not widen it.
 */
#include "game/menus/selections_resize.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SelectionsResize::Start() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->sizeDelta.x = static_cast<float>(gameObject().childCount()) * kScreenWidth;
  // Without a picture the strip keeps its authored height.
  const engine::Sprite* sprite = image ? image->sprite.get() : nullptr;
  // A 1280 x 400 sprite gives 400 / 1280 * 2560 = 800; the width check keeps zero out of the
  // division.
  if (sprite && sprite->width > 0)
    rect->sizeDelta.y = static_cast<float>(sprite->height) / sprite->width * kScreenWidth;
}

}  // namespace game
