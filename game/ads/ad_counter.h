#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

// Caps the rewarded advertisements of a calendar day. The count belongs to the day stored
// with it and starts again at 0 on the first query of another day, and 10 s after local
// midnight while the game runs.
class AdCounter : public engine::Component {
 public:
  static inline engine::Ref<AdCounter> instance;
  static constexpr const char* PrefDailyAdCounter = "DailyAdCounter";
  static constexpr const char* PrefLastOnlineDate = "LastOnlineDate";
  int MaxAdsPerDay = 25;
  engine::Event<> countChanged;

  bool OneMoreAdAllowed();
  int GetTodaysCount();
  void Increase();
  void TestNewDay();

  // Seconds from now to the start of the next local day.
  static double SecondsToMidnight();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Midnight();
};

}  // namespace game
