#pragma once

#include "game/services/login_enabled_button.h"

namespace game {

// Opens the game services' leaderboard view of the menu ("default") while logged in.
class LeaderboardButton : public LoginEnabledButton {
 protected:
  void Open() override;
};

}  // namespace game
