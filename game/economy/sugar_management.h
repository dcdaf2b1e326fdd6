#pragma once

#include <array>
#include <string>

#include "engine/core/event.h"
#include "game/core/singleton.h"

namespace game {

// Counts sugar, the one-per-level collectable of hard mode, remembers each level's sugar mark and
// turns the total into the level of the money perk.
class SugarManagement : public Singleton<SugarManagement> {
 public:
  static constexpr const char* PreferenceName = "Sugar";
  // Format of a level's mark key; {0} is the level key.
  static constexpr const char* PreferenceLevelKeys = "{0}-Sugar";
  // Sugar totals at which the money perk reaches levels 1 to 5.
  static constexpr std::array<int, 5> PerkMoney = {2, 8, 16, 32, 50};

  enum Mark { Unknown = 0, Registered = 1, Collected = 2 };

  engine::Event<> OnCountChanged;
  int sugarCountAnalytics = 0;

  int GetCount() const;
  bool HasEnough(int count) const { return GetCount() >= count; }
  static std::string LevelMarkKey(const std::string& levelKey);
  static bool IsKeyRegistered(const std::string& key);
  static bool IsKeyCollected(const std::string& key);
  void SetKeyAsRegistered(const std::string& key);
  void CollectOne(const std::string& LevelKey);
  // Hard mode outside a race.
  static bool SugarIsAviable();
  void OnSugarChanged();
  template <std::size_t N>
  void CheckPerks(const std::array<int, N>& array, const std::string& perkname) {
    CheckPerks(array.data(), N, perkname);
  }

 protected:
  void Awake() override;

 private:
  void CheckPerks(const int* thresholds, std::size_t count, const std::string& perkname);
  void SetKeyAsCollected(const std::string& key);
};

}  // namespace game
