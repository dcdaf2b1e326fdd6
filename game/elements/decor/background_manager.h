#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

// One parallax layer.
struct Background {
  engine::Ref<engine::SceneObject> layerObject;
  engine::Vector3 startPos;  // the layer's local position when the manager was created
  // Constant drift, hundredths of a unit per frame shown.
  engine::Vector2 fadeSpeed;
  // How strongly the layer follows the camera, in hundredths: 100 moves with it, 0 stays put.
  engine::Vector2 relativeSpeed;
  bool dontClone = false;  // not repeated sideways
};

// Moves the background layers after the camera at their own rates, drifts them and repeats each
// endlessly sideways: every layer is three tiles wide and wrapped to stay around the camera.
// Runs after all other per-frame work, when the camera has moved for the frame.
class BackgroundManager : public engine::Component {
 public:
  int frames = 0;  // frames shown since creation; the drift counts frames, not time
  engine::Ref<engine::SceneObject> cam;
  float width = 3.12f;  // width of one background tile in the layers' local units
  std::vector<Background> backgrounds;
  engine::Vector2 startPos;

  // `currentX` wrapped into one tile width of `g` around the camera.
  float ModuluXPosition(float currentX, const Background& g) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Clone(Background& g) const;
  void Place(const Background& g, engine::Vector2 offset) const;
  float CameraX() const;
};

}  // namespace game
