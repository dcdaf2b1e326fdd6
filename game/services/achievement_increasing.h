#pragma once

#include <string>

#include "game/services/i_achievement.h"

namespace game {

// An achievement counted in steps; its name is also its save key (an int).
class AchievementIncreasing : public IAchievement {
 public:
  AchievementIncreasing(std::string Name, std::string GpgsID_) : name(std::move(Name)), GpgsID(std::move(GpgsID_)) {}

  void Load() override;
  void LocalSafe() override;
  void CloudSafe() override;
  std::string GetName() override { return name; }

  void IncreaseValue() { IncreaseValue(1); }
  void IncreaseValue(int increasement);
  int GetValue() const { return value; }

  std::string name;
  int value = 0;
  std::string GpgsID;
};

}  // namespace game
