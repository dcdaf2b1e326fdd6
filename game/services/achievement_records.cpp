#include "game/core/save.h"
#include "game/services/achievement_increasing.h"
#include "game/services/achievement_one_time.h"
#include "game/services/achievement_reporter.h"

namespace game {

void AchievementOneTime::Load() {
  achieved = achieved || Save::GetBool(name, false);
  LocalSafe();
}

void AchievementOneTime::LocalSafe() {
  if (achieved) Save::SetBool(name, true);
}

void AchievementOneTime::CloudSafe() {
  if (achieved && AchievementReporter::unlock) AchievementReporter::unlock(GpgsID);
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
  value += Save::GetInt(name, 0);
  LocalSafe();
}

void AchievementIncreasing::LocalSafe() {
  if (value > 0) Save::SetInt(name, value);
}

void AchievementIncreasing::CloudSafe() {
  if (value > 0 && AchievementReporter::setToStep) AchievementReporter::setToStep(GpgsID, value);
}

void AchievementIncreasing::IncreaseValue(int increasement) {
  value += increasement;
  LocalSafe();
}

}  // namespace game
