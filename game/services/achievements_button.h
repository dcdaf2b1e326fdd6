#pragma once

#include "game/services/login_enabled_button.h"

namespace game {

// Opens the game services' achievements view while logged in.
class AchievementsButton : public LoginEnabledButton {
 protected:
  void Open() override;
};

}  // namespace game
