/*
 * Moves achievement progress between memory, the save store and the game services. Raising an
 * achievement writes the save at once, while CloudSafe runs separately and passes on the progress
 * in memory. Without a controller Reporter gives null and only the reporting is dropped.
 */
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/services/achievement_increasing.h"
#include "game/services/achievement_one_time.h"
#include "game/services/play_games_controller.h"

namespace game {
namespace {

// The controller that reports to the game services; a registry without one keeps its progress
// locally and says once what is missing.
PlayGamesController* Reporter() {
  if (PlayGamesController* controller = PlayGamesController::instance.get()) return controller;
  MissingPiece::Report("PlayGamesController",
                       "achievements are kept in the save store but not reported to the game "
                       "services");
  return nullptr;
}

}  // namespace

void AchievementOneTime::Load() {
  // Keeps an achievement that was raised before loading.
  achieved = achieved || Save::GetBool(name, false);
  LocalSafe();
}

void AchievementOneTime::LocalSafe() {
  if (achieved) Save::SetBool(name, true);
}

void AchievementOneTime::CloudSafe() {
  if (!achieved) return;
  if (PlayGamesController* controller = Reporter()) controller->UnlockAchievement(GpgsID);
}

void AchievementOneTime::Trigger() {
  if (achieved) return;
  achieved = true;
  LocalSafe();
}

void AchievementOneTime::SetValue(bool newValue) {
  if (achieved == newValue) return;
  achieved = newValue;
  LocalSafe();
}

void AchievementIncreasing::Load() {
  // Adds the stored count, so a second call would count it twice: with 5 saved, the value goes to
  // 5 and then 10.
  value += Save::GetInt(name, 0);
  LocalSafe();
}

void AchievementIncreasing::LocalSafe() {
  if (value > 0) Save::SetInt(name, value);
}

void AchievementIncreasing::CloudSafe() {
  if (value <= 0) return;
  // Passes the total so far rather than the increase since the last report.
  if (PlayGamesController* controller = Reporter()) controller->SetAchievementToStep(GpgsID, value);
}

void AchievementIncreasing::IncreaseValue(int increasement) {
  value += increasement;
  LocalSafe();
}

}  // namespace game
