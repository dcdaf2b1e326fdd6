#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/rewards/i_spinning_wheel_reward.h"

namespace engine {
class Text;
}

namespace game {

// A coin prize of the wheel. The premium wheel can take coins away (-10): a gamble on the
// richer wheel, not a mistake.
class SpinningWheelCoinReward : public engine::Component, public ISpinningWheelReward {
 public:
  std::vector<int> amountsFree{5, 20, 30, 50, 75};
  std::vector<int> amountsPremium{-10, 30, 50, 75, 100, 150};
  engine::Ref<engine::Text> text;
  std::string textFormat = "{0}m";
  int amount = 0;

  void ConfigureReward(bool premium) override;
  void GetReward() override;
};

// `format` with {0} replaced by `value`.
std::string FormatPrize(const std::string& format, int value);

}  // namespace game
