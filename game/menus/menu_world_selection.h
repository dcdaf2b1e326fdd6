#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The world chooser above the maps: greys the worlds not yet open, names the world in view
// and jumps to the first or the last world.
class MenuWorldSelection : public engine::Component {
 public:
  // One child per world, each with an image and a button.
  engine::Ref<engine::SceneObject> containerWorldSelection;
  engine::Color colorDisabledWorld{0.45f, 0.45f, 0.5f, 1};
  engine::Ref<engine::Text> worldText;
  engine::Ref<engine::ScrollRect> worldSelection;

  // Bound to the world scroll area's value changes; the position itself is not needed, the
  // title follows whichever world is nearest the middle of the view.
  void WorldSelectionChanged(engine::Vector2 position);
  void GoToFirstLevel();
  void GoToLastLevel();
  // Centres world `index` (a child of containerWorldSelection) in the view; others ignored.
  void GoToChild(std::size_t index);
  // The content position that puts `child`'s pivot in the middle of the view.
  engine::Vector2 GetSnapToPositionToBringChildIntoView(const engine::SceneObject& child) const;
  // The index of the world child nearest the view's middle, or -1 on a tie or without worlds.
  int WorldNearestCentre() const;

 protected:
  void Awake() override;
};

}  // namespace game
