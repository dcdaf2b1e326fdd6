/*
 * Draws a coin amount from the free or premium list, shows it on the prize and adds that same
 * amount to the wallet on collection.
 */
#include "game/rewards/spinning_wheel_coin_reward.h"

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "game/core/missing_piece.h"
#include "game/economy/coin_management.h"

namespace game {

std::string FormatPrize(const std::string& format, int value) {
  std::string label = format;
  const std::string number = std::to_string(value);
  // The search goes on behind the inserted number, so every {0} is replaced once: "{0}m" with 20
  // gives "20m".
  for (auto at = label.find("{0}"); at != std::string::npos;
       at = label.find("{0}", at + number.size())) {
    label.replace(at, 3, number);
  }
  return label;
}

void SpinningWheelCoinReward::ConfigureReward(bool premium) {
  const std::vector<int>& amounts = premium ? amountsPremium : amountsFree;
  // There is nothing to draw from, so the earlier amount and label stay.
  if (amounts.empty()) return;
  amount =
      amounts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(amounts.size())))];
  if (text) text->text = FormatPrize(textFormat, amount);
}

void SpinningWheelCoinReward::GetReward() {
  if (CoinManagement* wallet = CoinManagement::Instance()) {
    wallet->AddCoins(amount);
  } else {
    MissingPiece::Report("CoinManagement", "the wheel's coin prizes are not paid");
  }
}

}  // namespace game
