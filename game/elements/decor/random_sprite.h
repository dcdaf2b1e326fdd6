#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Gives a decoration one of its looks at random, so repeated pieces do not all match.
class RandomSprite : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::SpritePtr> sprites;

 protected:
  void Start() override;
};

}  // namespace game
