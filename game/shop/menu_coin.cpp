/*
 * Shows the coin balance and, unless coinOnly is set, the time left of a double coin boost. Start
 * draws both and subscribes to the coin events; the boost event starts or stops a coroutine that
 * rewrites the countdown once per frame. OnDestroy stops the coroutine and unsubscribes.
 */
#include "game/shop/menu_coin.h"

#include <cstdlib>

#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "game/economy/coin_management.h"

namespace game {

std::string CoinBalanceText(int balance) {
  std::string text = std::to_string(balance);
  // Digits are counted, not the sign: -500 stays -500.
  const std::size_t digits = text.size() - (balance < 0 ? 1 : 0);
  if (digits > 3) text.insert(text.size() - 3, ".");
  return text;
}

std::string BoostCountdownText(long long secondsLeft) {
  // The second % 60 drops whole hours: 3725 seconds are 62 minutes and 5 seconds, shown as 2:05.
  const long long minutes = secondsLeft / 60 % 60, seconds = secondsLeft % 60;
  return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void MenuCoin::Start() {
  CoinManagement* coins = CoinManagement::Instance();
  // Runs before the null check, so the text reads 0 when there is no CoinManagement.
  ShowCoins();
  if (!coins) return;
  engine::Ref<MenuCoin> self(*this);
  coinsToken = coins->OnCoinsChanged.Subscribe([self] {
    if (self) self->ShowCoins();
  });
  if (coinOnly) return;
  ShowBoost();
  boostToken = coins->OnDoubleCoinBoostChanged.Subscribe([self] {
    if (self) self->ShowBoost();
  });
}

void MenuCoin::OnDestroy() {
  StopCoroutine(countdown);
  if (CoinManagement* coins = CoinManagement::Instance()) {
    coins->OnCoinsChanged.Unsubscribe(coinsToken);
    coins->OnDoubleCoinBoostChanged.Unsubscribe(boostToken);
  }
}

void MenuCoin::ShowCoins() {
  CoinManagement* coins = CoinManagement::Instance();
  if (coinsText) coinsText->text = CoinBalanceText(coins ? coins->GetCount() : 0);
}

void MenuCoin::ShowBoost() {
  CoinManagement* coins = CoinManagement::Instance();
  const bool running = coins && coins->doubleCoinBoost;
  if (boostPanel) boostPanel->SetActive(running);
  // The old countdown is stopped first, so a repeated boost event leaves one loop running, not
  // two.
  StopCoroutine(countdown);
  countdown = engine::Coroutine();
  if (running) countdown = StartCoroutine(Countdown());
}

engine::Routine MenuCoin::Countdown() {
  while (CoinManagement* coins = CoinManagement::Instance()) {
    // The end date is read again each frame, so a later date lengthens a countdown already
    // running.
    const long long left = coins->GetLatestBoostDate().Ticks() - engine::DateTime::UtcNow().Ticks();
    if (left <= 0) break;
    if (boostText) boostText->text = BoostCountdownText(left / engine::DateTime::TicksPerSecond);
    co_await engine::WaitForEndOfFrame();
  }
  // Ending the loop doesn't hide the panel; that is left to ShowBoost, run by the boost event.
  countdown = engine::Coroutine();
}

}  // namespace game
