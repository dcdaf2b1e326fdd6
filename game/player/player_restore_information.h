#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace game {

// One motion sample of the character, taken by the ghost while the character stands on
// ground and consumed by a revive. Copied by value; never written to a file.
struct PlayerRestoreInformation {
  engine::Vector2 position;    // world position of the character's transform
  engine::Vector2 velocity;    // of the physics body
  float speed = 0;             // the run controller's target speed
  std::int32_t direction = 1;  // 1 running right, -1 running left
  float timestamp = 0;         // game seconds when the sample was taken
};

}  // namespace game
