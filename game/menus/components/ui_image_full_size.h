#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

// Gives a full-width picture the height its sprite's proportions ask for and places it one
// width further right per sibling before it, so a row of such pictures lines up edge to edge
// (the pages of a swipe menu).
class UiImageFullSize : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

 protected:
  void Start() override;
};

}  // namespace game
