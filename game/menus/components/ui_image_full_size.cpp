/*
 * Sizes and places the image once at start, from its current width and its sprite.
 */
#include "game/menus/components/ui_image_full_size.h"

#include "engine/ui/rect_transform.h"

namespace game {

void UiImageFullSize::Start() {
  if (!image || !image->sprite || image->sprite->width <= 0) return;
  engine::RectTransform& rect = image->rectTransform();
  const float width = rect.Size().x;
  // The cast keeps 100 / 200 at 0.5 instead of an integer 0.
  const float ratio = static_cast<float>(image->sprite->height) / image->sprite->width;
  rect.sizeDelta = {0, ratio * width};
  // At a width of 1080, sibling 2 sits at x = 2160.
  rect.SetLocalPosition({width * gameObject().GetSiblingIndex(), rect.LocalPosition().y});
}

}  // namespace game
