#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace game {

// The bonus coin of the coin farm dropping into the basket: while the farm's animator plays
// its bonus state the coin falls from above the pile, and bounces once on it, so the
// pile's growth a moment later reads as that coin landing.
class FarmBonusCoin : public engine::Component {
 public:
  static constexpr const char* BonusState = "Bonus";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::RectTransform> coin;
  float dropHeight = 260;  // canvas units above the resting place

  // An animator for the pile: idle until the trigger "trigger", then the bonus state for
  // `seconds`, then idle again.
  static void AddStates(engine::Animator& pileAnimator, float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 restingPlace;
};

}  // namespace game
