#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

// Sizes a strip of full-width category panels: one screen width (2560) per child, and the
// height that keeps `image`'s picture in its proportions at that width.
class SelectionsResize : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

  static constexpr float kScreenWidth = 2560;

 protected:
  void Start() override;
};

}  // namespace game
