#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace game {

// A reward a rewarded advertisement grants, with its presentation; run as a deferred routine
// of the component that carries it.
class IReward {
 public:
  virtual ~IReward() = default;
  virtual engine::Routine Reward() = 0;
};

// A reward paid in coins whose amount the caller sets.
class ICoinRewardAnimation {
 public:
  virtual ~ICoinRewardAnimation() = default;
  virtual void SetTotalReward(int coins) = 0;
  // Invoked with the coins the moment they reach the wallet, in the same call: a payout that
  // must be paid exactly once (a purchase) settles its books there.
  engine::Event<int> OnCoinsPaid;
};

}  // namespace game
