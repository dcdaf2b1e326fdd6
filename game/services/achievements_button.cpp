/*
 * Shows the achievements view through the shared controller, or does nothing without one.
 */
#include "game/services/achievements_button.h"

#include "game/services/play_games_controller.h"

namespace game {

void AchievementsButton::Open() {
  if (PlayGamesController::instance) PlayGamesController::instance->ShowAchievementsUI();
}

}  // namespace game
