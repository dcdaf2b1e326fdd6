/*
 * Draws a boost's minutes at set-up, shows them on the prize and gives the wallet that same
 * duration on collection.
 */
#include "game/rewards/spinning_wheel_coin_boost_reward.h"

#include <chrono>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "game/core/missing_piece.h"
#include "game/economy/coin_management.h"
#include "game/rewards/spinning_wheel_coin_reward.h"

namespace game {

void SpinningWheelCoinBoostReward::ConfigureReward(bool premium) {
  // The upper bound is exclusive: -1, 0 or 1 is added, so 3 becomes 2 to 4.
  duration = (premium ? durationPremium : durationFree) + engine::Random::Range(-1, 2);
  if (text) text->text = FormatPrize(textFormat, duration);
}

void SpinningWheelCoinBoostReward::GetReward() {
  if (CoinManagement* wallet = CoinManagement::Instance()) {
    wallet->SetDoubleCoinBoost(std::chrono::minutes(duration));
  } else {
    MissingPiece::Report("CoinManagement", "the wheel's coin boosts are not given");
  }
}

}  // namespace game
