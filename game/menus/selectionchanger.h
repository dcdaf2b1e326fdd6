#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class ShopRotatingDisc;

// Shows the category panel of the shop disc's selected sector and slides it in from the side
// the disc turned to.
class Selectionchanger : public engine::Component {
 public:
  // One per disc sector: Panels[i] belongs to sector i + 1.
  std::vector<engine::Ref<engine::SceneObject>> Panels;
  engine::Ref<ShopRotatingDisc> selectionDisc;
  // Gets the trigger "up" or "down" on every change; may be empty.
  engine::Ref<engine::Animator> animator;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowArea(int area);
  void OnAreaChanged();

  engine::EventToken subscription = 0;
};

}  // namespace game
