#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

// A menu image that always shows the currently chosen base.
class SkinSwapperBase : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::vector<engine::SpritePtr> sprites;  // one per base index

  void SetSprite();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::EventToken subscription = 0;
};

}  // namespace game
