#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace game {

// A coin balance as the menu shows it: one "." before the last three digits (1.000, -1.500,
// 1234.567).
std::string CoinBalanceText(int balance);
// Time left as m:ss, the minutes part only: 2:05, and 2:00 for an hour and two minutes.
std::string BoostCountdownText(long long secondsLeft);

// The menu's coin counter, with the countdown of a running double coin boost.
class MenuCoin : public engine::Component {
 public:
  engine::Ref<engine::Text> coinsText;
  // Shows only the balance, never the boost.
  bool coinOnly = false;
  engine::Ref<engine::SceneObject> boostPanel;
  engine::Ref<engine::Text> boostText;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCoins();
  void ShowBoost();
  engine::Routine Countdown();
  engine::Coroutine countdown;
  engine::EventToken coinsToken = 0, boostToken = 0;
};

}  // namespace game
