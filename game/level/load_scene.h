#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Loads a scene by name in place of every loaded scene, without a fade (restarts and the like).
class LoadScene : public engine::Component {
 public:
  std::string sceneName;

  void LoadSceneAsync();
  void LoadSceneAsyncDelayed(float seconds);
};

}  // namespace game
