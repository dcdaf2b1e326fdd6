/*
 * Passes the button's click on to the controller's menu leaderboard; without a controller the
 * click does nothing.
 */
#include "game/services/leaderboard_button.h"

#include "game/services/play_games_controller.h"

namespace game {

void LeaderboardButton::Open() {
  if (PlayGamesController::instance) PlayGamesController::instance->ShowLeaderboardUI();
}

}  // namespace game
