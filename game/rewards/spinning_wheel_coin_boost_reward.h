#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/rewards/i_spinning_wheel_reward.h"

namespace engine {
class Text;
}

namespace game {

// A double coin boost prize of the wheel: 2 to 4 minutes on the free wheel, 3 to 5 on the
// premium one.
class SpinningWheelCoinBoostReward : public engine::Component, public ISpinningWheelReward {
 public:
  int durationFree = 3;     // minutes, give or take one
  int durationPremium = 4;  // minutes, give or take one
  engine::Ref<engine::Text> text;
  std::string textFormat = "{0}m";
  int duration = 0;  // minutes

  void ConfigureReward(bool premium) override;
  void GetReward() override;
};

}  // namespace game
