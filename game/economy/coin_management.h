#pragma once

#include <chrono>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"

namespace game {

// The coin wallet. The balance lives only in the save store; the double coin boost makes every
// coin picked up in a level pay twice until a stored instant.
class CoinManagement : public Singleton<CoinManagement> {
 public:
  static constexpr const char* PreferenceName = "Coins";
  static constexpr const char* BoostKey = "DoubleCoinBoost";

  engine::Event<> OnCoinsChanged;
  engine::Event<> OnDoubleCoinBoostChanged;
  bool doubleCoinBoost = false;
  // The balance when the wallet was created, for the analytics tracker of the scene.
  int coinCountAnalytics = 0;

  int GetCount() const { return coins(); }
  bool HasEnough(int count) const { return coins() >= count; }
  // Positive amounts also count toward the coins-collected achievement; negative ones charge.
  void AddCoins(int count);
  void AddCoinsSilent(int count);
  // A coin picked up in a level; pays a second time 0.15 s of real time later while boosted.
  void CollectCoin(int count = 1);
  // The stored end of the boost, or the current universal time when none was ever set.
  engine::DateTime GetLatestBoostDate() const;
  // Starts the boost, or adds the span to the running one.
  void SetDoubleCoinBoost(std::chrono::seconds timeSpan);
  // Seconds of real time, fractions kept.
  using BoostSpan = std::chrono::duration<double>;
  engine::Routine RemoveCoinBoost(BoostSpan timeSpan);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int coins() const;
  void setCoins(int value) const;
  engine::Coroutine boostEnd;
};

}  // namespace game
