#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"

namespace {

// A run in a window stops after the length it was given, in frames or in seconds of real time,
// whichever comes first: a script that opens the window must not have to kill the game.
struct WindowedLength {
  std::string name;
  std::vector<std::string> length;
  double atLeastSeconds;
};

class WindowedLengthTest : public ::testing::TestWithParam<WindowedLength> {};

TEST_P(WindowedLengthTest, TheWindowClosesByItselfAfterTheLength) {
  const testing_support::TempFolder dir("pt-windowed");
  std::vector<std::string> args{"--data-dir", dir.path.string()};
  args.insert(args.end(), GetParam().length.begin(), GetParam().length.end());
  testing_support::ProgramOptions options;
  options.limitSeconds = 60;  // a run that ignores its length is killed as hung
  const auto start = std::chrono::steady_clock::now();
  const testing_support::ProgramRun run = testing_support::RunProgram(args, options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.exitCode, 0) << "the run did not end by itself: " << run.err;
  EXPECT_GE(seconds, GetParam().atLeastSeconds) << "the window closed before its length";
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, WindowedLengthTest,
    ::testing::Values(
        WindowedLength{"Frames", {"--frames", "20"}, 0},
        WindowedLength{"Seconds", {"--seconds", "1.5"}, 1.5},
        WindowedLength{"SecondsBeforeFrames", {"--seconds", "1", "--frames", "100000000"}, 1},
        WindowedLength{"FramesBeforeSeconds", {"--frames", "5", "--seconds", "100000"}, 0}),
    [](const ::testing::TestParamInfo<WindowedLength>& length) { return length.param.name; });

// Start-up is timed from outside by the line the menu's first presented frame prints; a window
// must print it too, once, and the controller start after that frame must not end the run.
TEST(WindowedLengthTest, TheMenusFirstPresentedFrameIsReportedOnce) {
  const testing_support::TempFolder dir("pt-windowed-menu");
  testing_support::ProgramOptions options;
  options.limitSeconds = 60;
  options.environment = {"PEBBLETREKS_REPORT_MENU=1"};
  // A first start goes straight into the first level; a returning player's opens on the menu.
  ASSERT_EQ(testing_support::RunProgram(
                {"--headless", "--data-dir", dir.path.string(), "--frames", "2"}, options)
                .exitCode,
            0);
  const testing_support::ProgramRun run =
      testing_support::RunProgram({"--data-dir", dir.path.string(), "--frames", "8"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto first = run.out.find("menu active");
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("menu active", first + 1), std::string::npos) << run.out;
  // The window's very first frame (the loading screen) is reported once too, before the menu's.
  const auto window = run.out.find("first frame presented");
  EXPECT_LT(window, first) << run.out;
  EXPECT_EQ(run.out.find("first frame presented", window + 1), std::string::npos) << run.out;
}

// Without a window the same rule holds, in frames of exact length.
TEST(HeadlessLengthTest, BothLengthsGivenStopAtTheFirst) {
  const testing_support::TempFolder dir("pt-headless-length");
  const testing_support::ProgramRun run = testing_support::RunProgram(
      {"--headless", "--data-dir", dir.path.string(), "--seconds", "0.5", "--frames", "1000"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.out;
}

}  // namespace
