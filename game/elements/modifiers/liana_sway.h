#pragma once

#include "engine/core/component.h"

namespace game {

// The swing of a hanging plant, turning its scene object about its own origin (the point it
// hangs from). A push sends the lower end away from the side the character came from, and the
// swing dies down over a few seconds of game time. Only looks: the plant's trigger area stays
// where the level put it.
class LianaSway : public engine::Component {
 public:
  float amplitude = 14;  // degrees of the first swing
  float period = 1.6f;   // seconds of one swing there and back
  float settle = 1.2f;   // seconds in which the swing falls to a third

  // direction 1 swings the lower end to the right (a character passing rightwards), -1 left.
  void Push(int direction);

 protected:
  void Start() override;
  void Update() override;

 private:
  int pushed = 0;
  float since = 0;
};

}  // namespace game
