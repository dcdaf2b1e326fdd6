#pragma once

#include "game/ranked/overlay.h"

namespace game {

// The race mark of the main page. It lies over the whole menu rather than inside the page, so
// while race mode is on it shows only while the menu's current page is the main one.
class RankedOverlayOnMain : public Overlay {
 protected:
  void Update() override;
};

}  // namespace game
