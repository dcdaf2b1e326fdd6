#pragma once

#include "engine/core/component.h"

namespace game {

class CameraFollow;
class Player;

// The heights between which a level's character lives, read from its map: below `deathDepth`
// or above `deathHeight` it is lost. The band sits on the root of every built level, so that
// a tall level can be climbed without the character dying where a short one ends.
class LevelHeightBand : public engine::Component {
 public:
  float deathDepth = -12.5f;
  float deathHeight = 12.5f;

  // The character dies outside the band, and the camera rises until the top of its view meets
  // the band's top: it follows a climb as far as the character can live, and no further.
  void ApplyTo(Player* player, CameraFollow* camera) const;
};

}  // namespace game
