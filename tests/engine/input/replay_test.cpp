#include "engine/input/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ParseReplay;

TEST(ReplayTest, ReadsTapsAndIgnoresUnknownMembers) {
  const auto r =
      ParseReplay(R"({"version":1,"level":"W1R1L1","mode":"hard","seed":7,"look":{"hat":2},)"
                  R"("taps":[[0.50,0.62],[1.80,2.40]]})",
                  "a.json");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.replay.level, "W1R1L1");
  EXPECT_EQ(r.replay.mode, "hard");
  ASSERT_EQ(r.replay.taps.size(), 2u);
  EXPECT_DOUBLE_EQ(r.replay.taps[1].second, 2.40);
  const auto again = ParseReplay(engine::ReplayToJson(r.replay), "b.json");
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.replay.taps, r.replay.taps);
}

TEST(ReplayTest, BrokenFilesGetAnErrorNamingFileAndProblem) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"taps\":[[0.5,", "not valid JSON"},        {"[1,2]", "expected a JSON object"},
      {"{\"version\":1}", "missing \"taps\""},       {"{\"taps\":[[0.5]]}", "tap 0"},
      {"{\"taps\":[[0.1,0.2],[0.9,0.3]]}", "tap 1"}, {"{\"taps\":[[\"a\",1]]}", "tap 0"},
  };
  for (const Case& c : cases) {
    const auto r = ParseReplay(c.text, "levels/w1.replay");
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find("levels/w1.replay"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << r.error;
  }
  const auto missing = engine::ReadReplay("/nonexistent/dir/x.json");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("/nonexistent/dir/x.json"), std::string::npos);
}

// The message shows what it refuses, so the broken tap can be found in a long file.
TEST(ReplayTest, ABrokenTapOrVersionIsShownInTheMessage) {
  EXPECT_EQ(ParseReplay(R"({"taps":[[0.1,0.2],[0.9,0.3]]})", "r.json").error,
            "replay r.json: tap 1 [0.9,0.3] is not a pair [down, up] of seconds with 0 <= down "
            "<= up");
  EXPECT_EQ(ParseReplay(R"({"version":1.5,"taps":[]})", "r.json").error,
            "replay r.json: \"version\" should be a whole number, found 1.5");
}

// A flood of taps is no recording of play: refused before it is played, as is a file too large
// to be one or one that is no regular file (a device would be read forever).
TEST(ReplayTest, FilesBeyondTheLimitsAreRefusedWithAMessage) {
  std::string text = R"({"taps":[)";
  for (std::size_t i = 0; i <= engine::MaxReplayTaps; ++i) text += i ? ",[0,0]" : "[0,0]";
  text += "]}";
  EXPECT_EQ(ParseReplay(text, "many.json").error,
            "replay many.json: holds 100001 taps, more than the 100000 a replay may hold");
  EXPECT_EQ(ParseReplay(std::string(engine::MaxReplayFileBytes + 1, ' '), "big.json").error,
            "replay big.json: is larger than 8 MiB");
  EXPECT_EQ(engine::ReadReplay("/dev/zero").error, "replay /dev/zero: is not a regular file");
}

class ReplayPlayTest : public testing_support::EngineTest {};

TEST_F(ReplayPlayTest, TapsLandOnTheFrameWhoseTimeReachesThemFromTheOrigin) {
  auto& input = engine->AddSystem(std::make_unique<engine::InputSystem>());
  engine::Replay replay;
  replay.taps = {{0.05, 0.10}, {0.20, 0.20}};
  input.PlayReplay(replay);
  input.SetOrigin(0.5);
  std::vector<long long> downs, ups;
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    if (engine::Input::GetMouseButtonDown(0)) downs.push_back(frame);
    if (engine::Input::GetMouseButtonUp(0)) ups.push_back(frame);
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0) && !engine::Input::primaryFromKeyboard());
  }
  // Frame n reaches n/60 s: 0.55 s is frame 33, 0.60 s frame 36, 0.70 s frame 42 (down and
  // up in one frame: released in the next).
  EXPECT_EQ(downs, (std::vector<long long>{33, 42}));
  EXPECT_EQ(ups, (std::vector<long long>{36, 43}));
}

// A panel that freezes the game waits for a tap its clock would only reach in the next frame:
// that one is played at once; one further off waits until the game moves again.
TEST_F(ReplayPlayTest, WhileTheGameStandsStillOnlyATapDueWithinTheFrameIsPlayed) {
  auto& input = engine->AddSystem(std::make_unique<engine::InputSystem>());
  engine::Replay replay;
  replay.taps = {{0.51, 0.51}, {0.60, 0.60}};
  input.PlayReplay(replay);
  input.SetOrigin(0);
  Frames(30);  // 0.5 s
  engine::Time::SetTimeScale(0);
  int frozenDowns = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    if (engine::Input::GetMouseButtonDown(0)) ++frozenDowns;
  }
  EXPECT_EQ(frozenDowns, 1);
  engine::Time::SetTimeScale(1);
  std::vector<long long> downs;
  for (int frame = 31; frame <= 40; ++frame) {
    Frames(1);
    if (engine::Input::GetMouseButtonDown(0)) downs.push_back(frame);
  }
  EXPECT_EQ(downs, (std::vector<long long>{36}));  // 0.60 s, counted in running frames
}

TEST_F(ReplayPlayTest, RecordingWritesThePlayedTapsInTheSameFormat) {
  const auto path = std::filesystem::temp_directory_path() / "pt_record_test.json";
  {
    auto& input = engine::InstallInputSystem(*engine, "", path.string(), "W1R1L2", "easy");
    input.SetOrigin(0.25);
    Frames(30);
    input.InjectPointerDown({1, 1});
    Frames(6);
    input.InjectPointerUp({1, 1});
    Frames(3);
    input.FinishRecording();
  }
  const auto r = engine::ReadReplay(path.string());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.replay.level, "W1R1L2");
  ASSERT_EQ(r.replay.taps.size(), 1u);
  EXPECT_NEAR(r.replay.taps[0].first, 31 / 60.0 - 0.25, 1e-9);
  EXPECT_NEAR(r.replay.taps[0].second, 37 / 60.0 - 0.25, 1e-9);
  std::filesystem::remove(path);
}

TEST_F(ReplayPlayTest, UnreadableReplayIsLoggedAndTheRunGoesOn) {
  engine::LogCapture log;
  engine::InstallInputSystem(*engine, "/nonexistent/taps.json", "", "", "easy");
  Frames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "replay /nonexistent/taps.json: not found"));
}

}  // namespace
