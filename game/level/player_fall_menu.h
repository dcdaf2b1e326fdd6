#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

// A player figure falling through the main menu, steered by tilting the phone (the left and
// right keys on a desktop). It wraps round the screen; five copies fill the neighbouring
// screens so the wrap shows no gap.
class PlayerFallMenu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> fakePlayerUp;
  engine::Ref<engine::SceneObject> fakePlayerRight;
  engine::Ref<engine::SceneObject> fakePlayerLeft;
  engine::Ref<engine::SceneObject> fakePlayerUpRight;
  engine::Ref<engine::SceneObject> fakePlayerUpLeft;
  engine::Ref<engine::Camera> cam;
  // World units per frame; 0.1 unless the scene sets it.
  float fallSpeed = 0.1f;
  float camWorldWidth = 0;
  float camWorldHeight = 0;

  // One frame of the fall for a steering value in -1..1.
  void Fall(float steering);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Wrap();
  void PlaceCopies();
};

}  // namespace game
