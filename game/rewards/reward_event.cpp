/*
 * Lets scene-made event lists act as a reward, a random pick or a one-time trigger; the last two
 * wait for the end of the frame before they invoke anything.
 */
#include "game/rewards/reward_event.h"

#include "engine/core/random.h"

namespace game {

engine::Routine RewardEvent::Reward() {
  Event.Invoke();
  co_await engine::NextFrame();
}

void RandomEvent::Invoke() {
  StartCoroutine(InvokeAtEndOfFrame());
}

engine::Routine RandomEvent::InvokeAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  if (events.empty()) co_return;
  const int chosen = engine::Random::Range(0, static_cast<int>(events.size()));
  events[static_cast<std::size_t>(chosen)].Invoke();
}

void OneTimeEvent::Invoke() {
  StartCoroutine(InvokeAtEndOfFrame());
}

engine::Routine OneTimeEvent::InvokeAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  if (triggered) co_return;
  // Set before the list runs, so a listener that calls ResetFlag has the last word and arms the
  // event again.
  triggered = true;
  event.Invoke();
}

}  // namespace game
