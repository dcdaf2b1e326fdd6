#pragma once

#include "engine/core/component.h"

namespace game {

// Places a menu page in its row of the page grid: `yPos` whole screen heights above (positive)
// or below the middle row, measured on the screen the game runs on, so that whatever the
// window's shape one row shows at a time.
class MenuPos : public engine::Component {
 public:
  // Rows from the middle one; 0 unless the scene sets it.
  int yPos = 0;

  // The page's height above the middle on a screen of `aspect` (width / height), in the
  // canvas's reference units.
  static float HeightFor(int yPos, float aspect);

 protected:
  void Start() override;
};

}  // namespace game
