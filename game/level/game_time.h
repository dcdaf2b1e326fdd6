#pragma once

#include "engine/core/component.h"

namespace game {

// Pauses and resumes the game through the engine's time scale.
class GameTime : public engine::Component {
 public:
  void Pause();
  void Resume();

  // Time scale of normal play; 1 unless the scene sets it.
  float gamespeed = 1;

 protected:
  void Awake() override;
};

}  // namespace game
