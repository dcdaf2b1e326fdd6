#pragma once

#include "engine/core/component.h"

namespace game {

// A button's way to the scene loader; it asks at most once in its life, even if refused.
class LevelLoaderClient : public engine::Component {
 public:
  bool loading = false;
  void LoadScene(int sceneBuildIndex);
};

}  // namespace game
