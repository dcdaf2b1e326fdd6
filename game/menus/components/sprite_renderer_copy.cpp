/*
 * Copies the sprite reference once on waking, so a sprite assigned to the source later is not
 * followed.
 */
#include "game/menus/components/sprite_renderer_copy.h"

namespace game {

void SpriteRendererCopy::Awake() {
  if (!spriteRendererToSteal || !spriteRendererCopyTo) return;
  spriteRendererCopyTo->sprite = spriteRendererToSteal->sprite;
}

}  // namespace game
