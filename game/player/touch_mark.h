#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"

namespace game {

// Shows a short growing circle where the screen was touched. Marks are pooled: two are made in
// advance, finished ones return to the pool, and a new one is made only when it is empty.
class TouchMark : public engine::Component {
 public:
  engine::Template Circle;  // the mark, an interface image on a screen-space layer (pixels)
  std::vector<engine::Ref<engine::SceneObject>> CirclePool;
  float ScaleStart = 1;
  float ScaleEnd = 1.25f;
  int Frames = 50;

  // Shows a mark at a screen point, as a press does.
  void ShowAt(engine::Vector2 screenPoint);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::SceneObject& MakeMark();
  engine::Routine Show(engine::Ref<engine::SceneObject> mark, engine::Vector2 at);
};

}  // namespace game
