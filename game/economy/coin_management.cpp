/*
 * Keeps the coin balance in the save store and runs the timed double-payout boost. Balance changes
 * go through AddCoinsSilent, which saves before raising OnCoinsChanged, so listeners read the new
 * value. The boost's end is saved as an instant, letting OnEnable resume it, while the coroutine
 * in boostEnd clears the flag when the time is up.
 */
#include "game/economy/coin_management.h"

#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/services/achievement.h"

namespace game {
namespace {

constexpr float kSecondPayoutDelay = 0.15f;

engine::DateTime UtcNow() {
  return engine::DateTime::UtcNow();
}

engine::DateTime Plus(const engine::DateTime& t, std::chrono::seconds span) {
  return engine::DateTime(t.Ticks() + span.count() * engine::DateTime::TicksPerSecond,
                          engine::DateTimeKind::Utc);
}

// To the tick, so that a boost ends at its stored instant and not up to a second before it.
CoinManagement::BoostSpan Between(const engine::DateTime& from, const engine::DateTime& to) {
  return CoinManagement::BoostSpan(static_cast<double>(to.Ticks() - from.Ticks()) /
                                   engine::DateTime::TicksPerSecond);
}

}  // namespace

int CoinManagement::coins() const {
  return Save::GetInt(PreferenceName);
}
void CoinManagement::setCoins(int value) const {
  Save::SetInt(PreferenceName, value);
}

void CoinManagement::Awake() {
  coinCountAnalytics = coins();
}

void CoinManagement::OnEnable() {
  const std::int64_t stored = Save::GetLong(BoostKey);
  const engine::DateTime now = UtcNow();
  // Zero means no boost was ever stored; an end already past counts as no boost.
  doubleCoinBoost = stored != 0 && engine::DateTime::FromBinary(stored).Ticks() > now.Ticks();
  if (doubleCoinBoost) {
    boostEnd = StartCoroutine(RemoveCoinBoost(Between(now, engine::DateTime::FromBinary(stored))));
  }
}

void CoinManagement::AddCoins(int count) {
  if (count > 0 && Achievement::instance) {
    Achievement::instance->Total_Coins_Collected.value += count;
    Achievement::instance->Total_Coins_Collected.LocalSafe();
  }
  AddCoinsSilent(count);
}

void CoinManagement::AddCoinsSilent(int count) {
  setCoins(coins() + count);
  OnCoinsChanged.Invoke();
}

void CoinManagement::CollectCoin(int count) {
  AddCoins(count);
  // Checked at pickup, so a boost ending within the delay still pays the second time.
  if (doubleCoinBoost) {
    StartCoroutine(Helper::DoLaterRealtime([this, count] { AddCoins(count); }, kSecondPayoutDelay));
  }
}

engine::DateTime CoinManagement::GetLatestBoostDate() const {
  const std::int64_t stored = Save::GetLong(BoostKey);
  return stored != 0 ? engine::DateTime::FromBinary(stored) : UtcNow();
}

void CoinManagement::SetDoubleCoinBoost(std::chrono::seconds timeSpan) {
  const engine::DateTime end = GetLatestBoostDate();
  const engine::DateTime now = UtcNow();
  // An expired end counts from now, a running one is extended: with 10 minutes left, adding 30
  // gives 40.
  const engine::DateTime newEnd =
      end.Ticks() <= now.Ticks() ? Plus(now, timeSpan) : Plus(end, timeSpan);
  Save::SetLong(BoostKey, newEnd.ToBinary());
  doubleCoinBoost = true;
  OnDoubleCoinBoostChanged.Invoke();
  // Without this, the earlier timer would end the extended boost at its old time.
  StopCoroutine(boostEnd);
  boostEnd = StartCoroutine(RemoveCoinBoost(Between(now, newEnd)));
}

engine::Routine CoinManagement::RemoveCoinBoost(BoostSpan timeSpan) {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(timeSpan.count()));
  doubleCoinBoost = false;
  OnDoubleCoinBoostChanged.Invoke();
  boostEnd = engine::Coroutine();
}

}  // namespace game
