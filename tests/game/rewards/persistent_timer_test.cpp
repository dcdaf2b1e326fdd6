/*
 * Checks a countdown whose end is kept as a saved date, so that it lasts from one run to the next.
 * The tests move time by rewriting that saved end instead of waiting, then run frames until the
 * timer notices. Whether the end is stored before or after the timer is built decides which case
 * is tested: an end left by an earlier run, or one that passes during play.
 */
#include <gtest/gtest.h>

#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/persistence/last_sync_text.h"
#include "game/rewards/persistent_timer.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::PersistentTimer;
using game::Save;

constexpr const char* Key = "WheelTimer";

// Stores an end this many minutes from the local now, as a run before this one would have.
void StoreEnd(double minutesFromNow) {
  // The cast drops the fraction of a tick. A negative count gives an end in the past: -0.01
  // minutes is 0.6 seconds ago.
  const auto ticks =
      static_cast<std::int64_t>(minutesFromNow * 60 * engine::DateTime::TicksPerSecond);
  const engine::DateTime end(engine::DateTime::Now().Ticks() + ticks, engine::DateTimeKind::Local);
  Save::SetString(Key, game::FormatLastSync(end));
}

class PersistentTimerTest : public testing_support::GameTest {
 protected:
  // Built inactive so that the fields are in place when it is created, as in a scene.
  PersistentTimer& Timer() {
    // Each call builds another holder and points running, finished and text at its parts, so the
    // checks follow the latest timer.
    SceneObject& holder = SceneObject::Create("Timer");
    holder.SetActive(false);
    auto& label = SceneObject::Create("TimeLeft", &holder).AddComponent<engine::Text>();
    label.text = "{0}:{1}";
    running = &SceneObject::Create("Running", &holder);
    finished = &SceneObject::Create("Finished", &holder);
    auto& timer = holder.AddComponent<PersistentTimer>();
    timer.TimeLeftText = &label;
    timer.TimerRunningPanel = running;
    timer.TimerFinishedPanel = finished;
    timer.playerPrefName = Key;
    timer.OnTimerFinished.Subscribe([this] { ++finishedCalls; });
    holder.SetActive(true);
    text = &label;
    return timer;
  }

  SceneObject* running = nullptr;
  SceneObject* finished = nullptr;
  engine::Text* text = nullptr;
  int finishedCalls = 0;
};

TEST_F(PersistentTimerTest, A240MinuteCooldownShowsFourHoursAndEndsWithin201Frames) {
  PersistentTimer& timer = Timer();
  EXPECT_FALSE(timer.IsTimerActive());
  EXPECT_EQ(timer.GetTimeLeft(), 0);
  EXPECT_TRUE(finished->activeSelf());
  EXPECT_FALSE(running->activeSelf());

  timer.TimeToWait = 240;
  timer.StartTimer();
  EXPECT_TRUE(timer.IsTimerActive());
  EXPECT_EQ(text->text, "4:00");
  EXPECT_TRUE(running->activeSelf());
  EXPECT_FALSE(finished->activeSelf());
  EXPECT_NEAR(timer.GetTimeLeft(), 240, 0.1);

  // The stored end moved to a moment ago stands for the clock having run on.
  StoreEnd(-0.01);
  Frames(201);
  EXPECT_FALSE(timer.IsTimerActive());
  EXPECT_EQ(finishedCalls, 1);
  EXPECT_TRUE(finished->activeSelf());
  EXPECT_FALSE(running->activeSelf());
  // Twice as many frames again show that the finish is announced once, not at each look at the
  // clock.
  Frames(402);
  EXPECT_EQ(finishedCalls, 1);
}

TEST_F(PersistentTimerTest, RemainingTimeCountsUpToTheNextWholeMinute) {
  EXPECT_EQ(game::FormatTimeLeft("{0}h {1}m", 1, 5), "1h 05m");
  PersistentTimer& timer = Timer();
  // The spare half minute keeps the result steady while the test runs: just under 90.5 minutes
  // still rounds up to 91, which is 1:31.
  StoreEnd(90.5);
  Frames(201);
  EXPECT_TRUE(timer.IsTimerActive());
  EXPECT_EQ(text->text, "1:31");
  StoreEnd(0.2);
  Frames(201);
  EXPECT_EQ(text->text, "0:01");
}

TEST_F(PersistentTimerTest, ATimerThatEndedWhileClosedStartsNotRunningAndStaysQuiet) {
  // Stored before the timer is built, so the end has already passed when it first reads it.
  StoreEnd(-30);
  PersistentTimer& timer = Timer();
  EXPECT_FALSE(timer.IsTimerActive());
  Frames(402);
  EXPECT_EQ(finishedCalls, 0);
  EXPECT_TRUE(finished->activeSelf());
}

TEST_F(PersistentTimerTest, ARunningTimerSurvivesARestartAndAnUnreadableEndIsNotRunning) {
  StoreEnd(10);
  EXPECT_TRUE(Timer().IsTimerActive());
  EXPECT_TRUE(running->activeSelf());
  Save::SetString(Key, "not a date");
  EXPECT_EQ(Timer().GetTimeLeft(), 0);
}

}  // namespace
