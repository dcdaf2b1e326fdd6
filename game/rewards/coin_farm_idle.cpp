/*
 * Works out a coin balance from a saved instant instead of counting, and shows it in a picture and
 * a popup. Each reading comes from GetCoinsSinceLastCollect; `currentCoins` keeps the latest one,
 * which the picture shows and CollectCoins pays out. Awake has to seed the instant before OnEnable
 * takes the first reading. A collection hands the coins to the shower or the wallet and then
 * resets the saved values, so the count starts again from zero.
 */
#include "game/rewards/coin_farm_idle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/coin_ad_button.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "platform/analytics/analytics_service.h"

namespace game {

namespace {

// A new player finds this many hours of coins waiting.
constexpr std::int64_t kStartingHours = 5;
// Limits the sprites and not the pay: 40 collected coins fly as 15 sprites while the total reward
// is still set to 40.
constexpr int kMostFlyingCoins = 15;

}  // namespace

engine::DateTime CoinFarmIdle::timeStampLastCollect() const {
  return Save::GetDateTime(LastCollectKey, engine::DateTime());
}

void CoinFarmIdle::setTimeStampLastCollect(const engine::DateTime& value) const {
  Save::SetDateTime(LastCollectKey, value);
}

int CoinFarmIdle::extraCoins() const {
  return Save::GetInt(ExtraCoinKey, 0);
}

void CoinFarmIdle::setExtraCoins(int value) const {
  Save::SetInt(ExtraCoinKey, value);
}

// At 12 coins an hour, 1000 s give 3.33, cut to 3, and 2 extra coins make it 5. The cut fraction
// is not lost, because the saved instant moves only on a collection. The capacity limits the sum,
// extras included.
int CoinFarmIdle::GetCoinsSinceLastCollect() const {
  const double seconds =
      static_cast<double>(engine::DateTime::UtcNow().Ticks() - timeStampLastCollect().Ticks()) /
      engine::DateTime::TicksPerSecond;
  const auto accrued = static_cast<int>(std::trunc(seconds * coinsPerHour / 60 / 60));
  return std::min(totalCapacity, extraCoins() + accrued);
}

// Each bound belongs to the lower picture: with a capacity of 200, 50 coins show sprite 0, 51 show
// sprite 1 and 151 or more show sprite 3.
void CoinFarmIdle::SetImage() {
  if (!coinImage) return;
  coinImage->gameObject().SetActive(currentCoins != 0);
  const float quarter = static_cast<float>(totalCapacity) * 0.25f;
  const float coins = static_cast<float>(currentCoins);
  std::size_t index = 3;
  if (coins <= quarter) {
    index = 0;
  } else if (coins <= 2 * quarter) {
    index = 1;
  } else if (coins <= 3 * quarter) {
    index = 2;
  }
  coinImage->sprite = coinSprites[index];
}

void CoinFarmIdle::refreshCoins() {
  currentCoins = GetCoinsSinceLastCollect();
  SetImage();
}

void CoinFarmIdle::Awake() {
  // The getter falls back to a default DateTime when nothing is saved, so only a new save is
  // seeded. Five hours at 12 coins an hour leave 60 coins waiting.
  if (timeStampLastCollect() == engine::DateTime()) {
    const auto now = engine::DateTime::UtcNow();
    const std::int64_t back = kStartingHours * 3600 * engine::DateTime::TicksPerSecond;
    setTimeStampLastCollect(engine::DateTime(now.Ticks() - back, engine::DateTimeKind::Utc));
  }
}

void CoinFarmIdle::OnEnable() {
  refreshCoins();
  coinRoutine = StartCoroutine(AnimateCoins());
}

void CoinFarmIdle::OnDisable() {
  // The shower runs as the farm's routine, which dies here: it must not take the coins with it.
  if (coinRewardAnimation) coinRewardAnimation->Settle();
  // Held by reference, not pointer: when a scene is torn down the card may go before the farm.
  for (const engine::Ref<engine::SceneObject>& object : deactivateOnDisable) {
    if (object) object->SetActive(false);
  }
}

// Runs once for each time the farm is enabled. The farm's activity is checked again after each
// wait, so one that was hidden meanwhile neither plays the drop nor gains the coin.
engine::Routine CoinFarmIdle::AnimateCoins() {
  co_await engine::WaitForSecondsRealtime(10);
  if (!gameObject().activeInHierarchy()) co_return;
  if (coinAnimation) coinAnimation->SetTrigger("trigger");
  co_await engine::WaitForSecondsRealtime(2.2f);
  if (!gameObject().activeInHierarchy()) co_return;
  setExtraCoins(extraCoins() + 1);
  refreshCoins();
}

void CoinFarmIdle::OpenPopup() {
  refreshCoins();
  if (idleRateText) idleRateText->text = std::to_string(coinsPerHour);
  if (capacityText) {
    capacityText->text = std::to_string(currentCoins) + "/" + std::to_string(totalCapacity);
  }
  // Opening the popup again while its loop still runs must not start a second loop beside it.
  if (!popupRefresh.IsRunning()) popupRefresh = StartCoroutine(RefreshPopup());
}

engine::Routine CoinFarmIdle::RefreshPopup() {
  bool first = true;
  while (popup && popup->activeSelf()) {
    co_await engine::WaitForSecondsRealtime(1);
    // The popup may have been closed or destroyed during the wait, so it is tested again before
    // its text is written.
    if (!popup || !popup->activeSelf()) break;
    if (!first) engine::Debug::Log("update");
    first = false;
    const int ready = GetCoinsSinceLastCollect();
    if (ready == currentCoins) continue;
    currentCoins = ready;
    if (capacityText) {
      capacityText->text = std::to_string(currentCoins) + "/" + std::to_string(totalCapacity);
    }
    SetImage();
  }
}

void CoinFarmIdle::CollectCoins() {
  // `currentCoins` is cleared below without waiting for the shower to end, so a second tap stops
  // here and cannot pay the same coins again.
  if (currentCoins == 0) return;
  const int collected = currentCoins;
  if (coinRewardAnimation) {
    coinRewardAnimation->coinSpriteCount = std::min(collected, kMostFlyingCoins);
    coinRewardAnimation->SetTotalReward(collected);
    StartCoroutine(coinRewardAnimation->Reward());
  } else {
    MissingPiece::Report("the coin shower",
                         "the farm's coins go straight into the wallet without flying to it");
    if (CoinManagement::Instance()) CoinManagement::Instance()->AddCoins(collected);
  }
  currentCoins = 0;
  // Both saved inputs are reset together; if either stayed, the next reading would count coins
  // that were already paid.
  setExtraCoins(0);
  setTimeStampLastCollect(engine::DateTime::UtcNow());
  SetImage();
  if (capacityText) capacityText->text = "0/" + std::to_string(totalCapacity);
  platform::Analytics::Current().CustomEvent("OfflineCoins", {{"collectedCoins", collected}});
}

}  // namespace game
