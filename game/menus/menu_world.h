#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace game {

// Ties a world map's level buttons to the map's scroll area, so a drag that begins on a
// button scrolls the map.
class MenuWorld : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::SceneObject> worldContainer;

 protected:
  void Awake() override;
};

}  // namespace game
