/*
 * Counts collected sugar in the save store, marks each level's sugar so it counts once, and
 * derives the money perk's level from the total. CollectOne saves the total and the mark before
 * raising OnCountChanged, whose handler reads the saved total again to set the perk.
 */
#include "game/economy/sugar_management.h"

#include "game/core/save.h"
#include "game/level/play_mode_switch.h"
#include "game/ranked/race_manager.h"
#include "game/services/achievement.h"

namespace game {

int SugarManagement::GetCount() const { return Save::GetInt(PreferenceName); }

std::string SugarManagement::LevelMarkKey(const std::string& levelKey) {
  return levelKey + "-Sugar";
}

bool SugarManagement::IsKeyRegistered(const std::string& key) {
  return Save::GetInt(LevelMarkKey(key)) == Registered;
}

bool SugarManagement::IsKeyCollected(const std::string& key) {
  return Save::GetInt(LevelMarkKey(key)) == Collected;
}

void SugarManagement::SetKeyAsRegistered(const std::string& key) {
  // A collected mark is never lowered to registered, which would let the same sugar count twice.
  if (!IsKeyCollected(key)) Save::SetInt(LevelMarkKey(key), Registered);
}

void SugarManagement::SetKeyAsCollected(const std::string& key) {
  Save::SetInt(LevelMarkKey(key), Collected);
}

void SugarManagement::Awake() {
  sugarCountAnalytics = GetCount();
  // Brings the perk level in line with the saved total before any new sugar is collected.
  OnSugarChanged();
  OnCountChanged.Subscribe([this] { OnSugarChanged(); });
}

void SugarManagement::CollectOne(const std::string& LevelKey) {
  if (IsKeyCollected(LevelKey)) return;
  const int total = GetCount() + 1;
  Save::SetInt(PreferenceName, total);
  SetKeyAsCollected(LevelKey);
  if (total > 0 && Achievement::instance) {
    Achievement::instance->New_Item_Sugar.Trigger();
    Achievement::instance->Total_Sugar_Collected.IncreaseValue(1);
  }
  OnCountChanged.Invoke();
}

bool SugarManagement::SugarIsAviable() {
  RaceManager* race = RaceManager::instance.get();
  return PlayModeSwitch::IsHardMode() && !(race && race->racingMode);
}

void SugarManagement::OnSugarChanged() { CheckPerks(PerkMoney, "Perk-Money"); }

void SugarManagement::CheckPerks(const int* thresholds, std::size_t count,
                                 const std::string& perkname) {
  const int total = GetCount();
  // Tries the highest threshold first: a total of 20 misses 50 and 32, meets 16 at index 2 and
  // saves level 3. Below the lowest threshold nothing is written.
  for (std::size_t i = count; i-- > 0;) {
    if (total >= thresholds[i]) {
      Save::SetInt(perkname, static_cast<int>(i) + 1);
      return;
    }
  }
}

}  // namespace game
