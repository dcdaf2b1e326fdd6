#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The world chooser above the maps: greys the worlds not yet open, names the world in view,
// steps to the previous or the next world and jumps to the first or the last one. A map let go
// between two worlds eases to the nearer one, so it never rests cut in half.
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
  void GoToPreviousWorld();
  void GoToNextWorld();
  // Centres world `index` (a child of containerWorldSelection) in the view; others ignored.
  void GoToChild(std::size_t index);
  // The content position that puts `child`'s pivot in the middle of the view.
  engine::Vector2 GetSnapToPositionToBringChildIntoView(const engine::SceneObject& child) const;
  // The index of the world child nearest the view's middle, or -1 on a tie or without worlds.
  int WorldNearestCentre() const;

  // Seconds the ease onto the nearest world takes, about.
  static constexpr float kSettleSeconds = 0.12f;
  // Canvas units per second below which a released map's glide gives way to the ease.
  static constexpr float kSettleSpeed = 400;
  // Seconds the map must lie still (no drag, wheel or glide) before it eases.
  static constexpr float kRestSeconds = 0.15f;

 protected:
  void Awake() override;
  // After the map's own LateUpdate (it is made first), which moves it on after a release.
  void LateUpdate() override;

 private:
  // Index of the world child whose centre is nearest the view's middle (the first of a tie),
  // or -1 without worlds.
  int NearestWorld() const;
  // Screen distance of each world child's centre from the view's middle.
  std::vector<float> DistancesFromMiddle() const;
  // One step of the ease onto the nearest world; false once it is there.
  bool Settle(float dt);

  engine::Vector3 settleVelocity;
  // Where this chooser left the content last frame, and for how long nothing else moved it.
  float lastX = 0;
  float stillFor = 0;
  bool settling = false;
};

}  // namespace game
