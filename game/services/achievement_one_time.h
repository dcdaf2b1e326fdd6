#pragma once

#include <functional>
#include <string>

#include "game/services/i_achievement.h"

namespace game {

// An achievement that is reached once; its name is also its save key (a bool).
class AchievementOneTime : public IAchievement {
 public:
  AchievementOneTime(std::string Name, std::string GpgsID_) : name(std::move(Name)), GpgsID(std::move(GpgsID_)) {}

  void Load() override;
  void LocalSafe() override;
  void CloudSafe() override;
  std::string GetName() override { return name; }

  void Trigger();
  void SetValue(bool newValue);
  bool GetValue() const { return achieved; }

  std::string name;
  bool achieved = false;
  std::string GpgsID;
};

}  // namespace game
