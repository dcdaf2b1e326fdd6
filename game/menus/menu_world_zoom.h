#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace game {

// Pinch zoom of the world maps. The zoom lives for the run, so a map opens as it was left.
class MenuWorldZoom : public engine::Component {
 public:
  static inline engine::Vector3 currentScale{1, 1, 1};
  engine::Ref<engine::SceneObject> worlds;
  // Set before the first frame from the screen's shape: wide screens may zoom out further.
  float minScale = 0.6f;
  float maxScale = 1;
  // Off while two fingers pinch, so the pinch does not also drag the map.
  engine::Ref<engine::ScrollRect> scrollRectSyncronized;

  static float MinScaleFor(float aspect);
  void ChangeScale(float inputValue);
  void SetScale(engine::Vector3 v);
  static void ResetStaticsForTesting() { currentScale = {1, 1, 1}; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine EnableScrollAtEndOfFrame();
};

}  // namespace game
