#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

// A menu image that shows a random one of its sprites at a random turn; called from scene
// wiring.
class SpriteSwap : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::vector<engine::SpritePtr> sprites;

  void SwapSprite();
};

}  // namespace game
