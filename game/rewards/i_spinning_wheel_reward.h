#pragma once

namespace game {

// A prize on a segment of the spinning wheel: drawn afresh before each spin, paid on collect.
class ISpinningWheelReward {
 public:
  virtual ~ISpinningWheelReward() = default;
  // Draws the prize for the free or the premium wheel and writes its label.
  virtual void ConfigureReward(bool premium) = 0;
  virtual void GetReward() = 0;
};

}  // namespace game
