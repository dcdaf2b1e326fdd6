#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

// Shows the chosen base's cup in the interface, the picture the level's goal itself shows.
class GoalImage : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

 protected:
  // Before the image's first frame, so the cup follows the base chosen when it first shows.
  void Start() override;
};

}  // namespace game
