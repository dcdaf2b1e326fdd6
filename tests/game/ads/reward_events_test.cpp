/*
 * Exercises events that reach their subscribers through the frame loop, and a counter of elapsed
 * seconds. A RandomEvent call arrives only once the frame has run, so the tests step a frame
 * before taking totals. RewardEvent instead runs as a coroutine that notifies its subscribers
 * straight away.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/rewards/reward_event.h"
#include "game/rewards/time_counter.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class RewardEventsTest : public testing_support::GameTest {};

TEST_F(RewardEventsTest, ARandomEventSharesItsCallsOutEvenly) {
  auto& random = SceneObject::Create("Random").AddComponent<game::RandomEvent>();
  random.events.resize(3);
  int calls[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) random.events[i].Subscribe([&calls, i] { ++calls[i]; });
  constexpr int kRounds = 900;
  for (int round = 0; round < kRounds; ++round) {
    random.Invoke();
    // Chosen at the end of the frame.
    EXPECT_EQ(calls[0] + calls[1] + calls[2], round);
    Frames(1);
  }
  // Each event expects 300 of the 900 calls with a standard deviation near 14, so 60 leaves ample
  // room for chance.
  for (int count : calls) EXPECT_NEAR(count, kRounds / 3, 60);
  random.events.resize(1);
  random.Invoke();
  Frames(1);
  EXPECT_EQ(calls[0] + calls[1] + calls[2], kRounds + 1);
}

TEST_F(RewardEventsTest, AOneTimeEventFiresOncePerReset) {
  auto& once = SceneObject::Create("Once").AddComponent<game::OneTimeEvent>();
  int fired = 0;
  once.event.Subscribe([&] { ++fired; });
  once.Invoke();
  once.Invoke();
  Frames(1);
  // Repeats are swallowed both within one frame and after it.
  once.Invoke();
  Frames(1);
  EXPECT_EQ(fired, 1);
  once.ResetFlag();
  once.Invoke();
  Frames(1);
  EXPECT_EQ(fired, 2);
}

TEST_F(RewardEventsTest, ARewardEventGrantsItsListAndEnds) {
  auto& reward = SceneObject::Create("Reward").AddComponent<game::RewardEvent>();
  int granted = 0;
  reward.Event.Subscribe([&] { ++granted; });
  engine::Coroutine running = reward.StartCoroutine(reward.Reward());
  // The coroutine runs up to its first wait inside StartCoroutine, so no frame is needed here.
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(running.IsRunning());
  Frames(2);
  EXPECT_FALSE(running.IsRunning());
}

TEST(TimeCounterTest, IsOlderOnlyPastItsSeconds) {
  game::TimeCounter counter;
  counter.AddTime(2.5f);
  counter.AddTime(2.5f);
  // 2.5 + 2.5 is exactly 5 in floating point, so this pins a strict comparison.
  EXPECT_FALSE(counter.OlderThan(5));
  EXPECT_TRUE(counter.OlderThan(4.9f));
  counter.Reset();
  EXPECT_FALSE(counter.OlderThan(0));
}

}  // namespace
