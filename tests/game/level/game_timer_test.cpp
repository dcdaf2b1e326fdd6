#include "game/level/game_timer.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "game/level/formatter.h"
#include "game/level/game_time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LogLevel;
using game::Formatter;

// Runs the clock to an exact game time without frames, so readings are exact.
void SetGameTime(engine::Engine& e, double t) { e.clocks.time = t; }

class GameTimerTest : public testing_support::EngineTest {
 protected:
  game::GameTimer& timer = engine::SceneObject::Create("timer").AddComponent<game::GameTimer>();
};

TEST_F(GameTimerTest, StopReadsWholeMillisecondsAndFormats) {
  SetGameTime(*engine, 5.0);
  timer.StartStopwatch();
  SetGameTime(*engine, 17.3456);
  timer.Stop();
  EXPECT_EQ(timer.GetTime(), 12345);
  EXPECT_EQ(Formatter::ToTimeFormat(timer.GetTime()), "12s 345ms");
  timer.SetEndTime(timer.startTime.value() + 0.9999f);
  EXPECT_EQ(timer.GetTime(), 999) << "the fraction is cut off";
}

// Game time counts from the start of the program; an hour in, a float of it is a quarter of a
// millisecond coarse, and a time that ends on a step (28.7 s here) read a millisecond short.
TEST_F(GameTimerTest, AnHourIntoTheGameTheReadingIsStillExact) {
  SetGameTime(*engine, 3600.0);
  timer.StartStopwatch();
  timer.SetEndTime(3600.0 + 28.7);
  EXPECT_EQ(timer.GetTime(), 28700);
  timer.SetEndTime(3600.0 + 1435 * 0.02);  // the same moment as a sum of physics steps
  EXPECT_EQ(timer.GetTime(), 28700);
}

TEST_F(GameTimerTest, ResumeGoesOnFromTheStoppedReading) {
  SetGameTime(*engine, 10);
  timer.StartStopwatch();
  SetGameTime(*engine, 13);
  timer.Stop();
  SetGameTime(*engine, 100);
  timer.Resume();
  EXPECT_FLOAT_EQ(timer.startTime.value(), 97);
  SetGameTime(*engine, 101);
  EXPECT_EQ(timer.GetRunningTime(), 4000);

  timer.Reset();
  SetGameTime(*engine, 200);
  timer.Resume();
  SetGameTime(*engine, 201);
  EXPECT_EQ(timer.GetRunningTime(), 1000) << "resume of a never-stopped stopwatch restarts it";
}

TEST_F(GameTimerTest, MisuseLogsAndReadsMinusOne) {
  engine::LogCapture log;
  EXPECT_EQ(timer.GetRunningTime(), -1);
  EXPECT_EQ(timer.GetTime(), -1);
  timer.Stop();
  EXPECT_EQ(timer.GetTime(), -1000) << "a stop without start stores -1 s";
  timer.Reset();
  timer.SetEndTime(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Timer has not been started"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Timer has not been stopped"));
  EXPECT_EQ(log.Count(LogLevel::Error, "Timer has not been started"), 3);
}

TEST_F(GameTimerTest, RunningReadingStandsStillWhileTimeScaleIsZero) {
  Frames(1);  // Start runs StartStopwatch by itself
  ASSERT_TRUE(timer.startTime.has_value());
  auto& gameTime = engine::SceneObject::Create("gt").AddComponent<game::GameTime>();
  driver.RunSeconds(0.5);
  const int before = timer.GetRunningTime();
  gameTime.Pause();
  driver.RunSeconds(2);
  EXPECT_EQ(timer.GetRunningTime(), before);
  gameTime.Resume();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(FormatterTest, TimeFormats) {
  const std::pair<int, const char*> cases[] = {
      {0, "0s 000ms"}, {61005, "61s 005ms"}, {-1, "###s ###ms"}, {999, "0s 999ms"},
      {12345, "12s 345ms"}, {1000000, "1000s 000ms"}};
  for (auto [ms, text] : cases) EXPECT_EQ(Formatter::ToTimeFormat(ms), text) << ms;
}

}  // namespace
