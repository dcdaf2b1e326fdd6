#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/ads/i_reward.h"

namespace game {

// A reward that is whatever the scene put in `Event`: a spin of the wheel, a revive.
class RewardEvent : public engine::Component, public IReward {
 public:
  engine::Event<> Event;

  engine::Routine Reward() override;
};

// Invokes one of its lists, chosen at random, at the end of the frame.
class RandomEvent : public engine::Component {
 public:
  // Give it at least one list.
  std::vector<engine::Event<>> events;

  void Invoke();

 private:
  engine::Routine InvokeAtEndOfFrame();
};

// Invokes its list once per life, however often it is asked, until the flag is reset. Asks of
// one frame are taken together: the flag is read at the end of the frame.
class OneTimeEvent : public engine::Component {
 public:
  engine::Event<> event;
  bool triggered = false;

  void Invoke();
  void ResetFlag() { triggered = false; }

 private:
  engine::Routine InvokeAtEndOfFrame();
};

}  // namespace game
