#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Makes one renderer show another's sprite, so a scene sets a look in one place only.
class SpriteRendererCopy : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRendererToSteal;
  engine::Ref<engine::SpriteRenderer> spriteRendererCopyTo;

 protected:
  void Awake() override;
};

}  // namespace game
