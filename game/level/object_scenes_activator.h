#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Scene;
}

namespace game {

// Keeps its scene object active exactly while the active scene is one of `sceneIndexes`; it
// keeps listening while its object is inactive.
class ObjectScenesActivator : public engine::Component {
 public:
  std::vector<int> sceneIndexes;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Check(engine::Scene* active);
  engine::EventToken token = 0;
};

}  // namespace game
