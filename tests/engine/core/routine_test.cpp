#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/routine.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Routine;
using engine::SceneObject;

class Host : public engine::Component {};

class RoutineTest : public testing_support::EngineTest {
 protected:
  Host& host = SceneObject::Create("host").AddComponent<Host>();
  std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await engine::NextFrame();
  log.push_back("frame " + std::to_string(engine::Time::frameCount()));
  co_await engine::WaitForFixedUpdate();
  log.push_back(engine::Time::inFixedTimeStep() ? "fixed" : "not fixed");
  co_await engine::WaitForEndOfFrame();
  log.push_back("end of frame");
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenFollowsItsWaits) {
  host.StartCoroutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "fixed", "end of frame"}));
}

Routine EveryStep(int& fixedSteps, int& frameEnds, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::WaitForFixedUpdate();
    ++fixedSteps;
  }
  for (int i = 0; i < times; ++i) {
    co_await engine::WaitForEndOfFrame();
    ++frameEnds;
  }
}

// A wait begun inside the pass it waits for belongs to the next such pass: one resume per fixed
// step and per frame end, however often the routine waits again.
TEST_F(RoutineTest, RepeatedWaitsResumeOncePerPass) {
  int fixedSteps = 0, frameEnds = 0;
  host.StartCoroutine(EveryStep(fixedSteps, frameEnds, 50));
  driver.RunSeconds(0.5);  // 25 fixed steps of 0.02 s
  EXPECT_EQ(fixedSteps, 25);
  driver.RunSeconds(0.5);
  EXPECT_EQ(fixedSteps, 50);
  const int endsBefore = frameEnds;
  Frames(10);
  EXPECT_EQ(frameEnds - endsBefore, 10);
}

Routine WaitThenLog(std::vector<std::string>& log, std::string name, float seconds, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::WaitForSeconds(seconds);
    log.push_back(name + " " + std::to_string(engine::Time::frameCount()));
  }
}

// Waits for seconds resume in the first frame whose game time reaches them, each on its own
// clock, whichever other waits end or begin around them.
TEST_F(RoutineTest, WaitsForSecondsEachResumeWhenDue) {
  host.StartCoroutine(WaitThenLog(log, "long", 0.3f, 1));
  host.StartCoroutine(WaitThenLog(log, "short", 0.1f, 4));
  Frames(40);
  // The frames in which looking at every waiting routine in every frame resumes them.
  EXPECT_EQ(log, (std::vector<std::string>{"short 7", "short 14", "long 19", "short 21",
                                           "short 28"}));
}

Routine Child(std::vector<std::string>& log) {
  co_await engine::WaitForSeconds(0.5f);
  log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent done");
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
  auto handle = host.StartCoroutine(Parent(log));
  EXPECT_TRUE(handle.IsRunning());
  driver.RunSeconds(0.4);
  EXPECT_TRUE(log.empty());
  driver.RunSeconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"child done", "parent done"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool flag = false;
  host.StartCoroutine([](bool& f, std::vector<std::string>& l) -> Routine {
    co_await engine::WaitUntil([&f] { return f; });
    l.push_back("go");
  }(flag, log));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, StopCoroutineAndInactiveStart) {
  auto handle = host.StartCoroutine(Child(log));
  host.StopCoroutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  driver.RunSeconds(1);
  EXPECT_TRUE(log.empty());

  engine::LogCapture capture;
  host.gameObject().SetActive(false);
  auto none = host.StartCoroutine(Child(log));
  EXPECT_FALSE(none.IsRunning());
  EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
}

Routine CountFrames(int& frames) {
  while (true) {
    co_await engine::NextFrame();
    ++frames;
  }
}

// A tree destroyed at once ends the routines of every component in it, and none outside it.
TEST_F(RoutineTest, DestroyingATreeEndsItsRoutinesOnly) {
  auto& level = SceneObject::Create("level");
  Host& parentHost = level.AddComponent<Host>();
  auto& child = SceneObject::Create("child");
  child.SetParent(&level);
  Host& childHost = child.AddComponent<Host>();
  int inTree = 0;
  int outside = 0;
  auto parentRoutine = parentHost.StartCoroutine(CountFrames(inTree));
  auto childRoutine = childHost.StartCoroutine(CountFrames(inTree));
  auto hostRoutine = host.StartCoroutine(CountFrames(outside));
  driver.Step(2);
  ASSERT_EQ(inTree, 4);
  SceneObject::DestroyImmediate(&level);
  EXPECT_FALSE(parentRoutine.IsRunning());
  EXPECT_FALSE(childRoutine.IsRunning());
  EXPECT_TRUE(hostRoutine.IsRunning());
  driver.Step(2);
  EXPECT_EQ(inTree, 4);
  EXPECT_EQ(outside, 4);
  host.StopCoroutine(hostRoutine);
  driver.Step(1);
  EXPECT_EQ(outside, 4) << "the host can still stop its own routine";
}

}  // namespace
