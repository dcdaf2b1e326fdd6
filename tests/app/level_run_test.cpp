#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempFolder;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Replay(const std::string& file) {
  return (fs::path(PT_SOURCE_DIR) / "assets/levels" / file).string();
}

ProgramRun RunLevel(const fs::path& data, std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless", "--data-dir", data.string()};
  args.insert(args.end(), more.begin(), more.end());
  return RunProgram(args);
}

// Hard mode only holds in a level cleared in easy mode; asked for one that is not, the run says
// that it plays easy instead of passing for a hard run.
TEST(LevelRunTest, HardModeOnALevelNotClearedInEasySaysItPlaysEasy) {
  const TempFolder data("pt-hard-run");
  const std::string warning =
      "--mode hard: W1R1L1 has not been cleared in easy mode yet, so it plays in easy mode";
  const ProgramRun fresh =
      RunLevel(data.path, {"--level", "W1R1L1", "--mode", "hard", "--frames", "5"});
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_TRUE(Contains(fresh.err, "warning: " + warning)) << fresh.err;
  EXPECT_TRUE(Contains(fresh.out, R"("mode":"easy")")) << fresh.out;

  const ProgramRun easy =
      RunLevel(data.path, {"--level", "W1R1L1", "--replay", Replay("w1/replays/W1R1L1.easy.json")});
  ASSERT_TRUE(Contains(easy.out, R"("goal":true)")) << easy.out << easy.err;
  const ProgramRun hard =
      RunLevel(data.path, {"--level", "W1R1L1", "--mode", "hard", "--frames", "5"});
  EXPECT_FALSE(Contains(hard.err, warning)) << hard.err;
  EXPECT_TRUE(Contains(hard.out, R"("mode":"hard")")) << hard.out;
}

// Routine log lines ("Save to disk") stay out of a plain run's output unless asked
// for (--verbose, or the debug menu); warnings show either way.
TEST(LevelRunTest, PlainLogLinesShowOnlyWhenAskedFor) {
  const TempFolder data("pt-verbose");
  const std::string warning = "warning: --mode hard: W1R1L1 has not been cleared";
  for (const std::vector<std::string>& asked :
       {std::vector<std::string>{}, {"--verbose"}, {"--debug"}}) {
    SCOPED_TRACE(asked.empty() ? "plain" : asked.front());
    std::vector<std::string> launch = {"--frames", "30"};
    std::vector<std::string> hard = {"--level", "W1R1L1", "--mode", "hard", "--frames", "5"};
    launch.insert(launch.end(), asked.begin(), asked.end());
    hard.insert(hard.end(), asked.begin(), asked.end());
    const ProgramRun menu = RunLevel(data.path, launch);
    EXPECT_EQ(Contains(menu.err, "Save to disk\n"), !asked.empty()) << menu.err;
    const ProgramRun level = RunLevel(data.path, hard);
    EXPECT_TRUE(Contains(level.err, warning)) << level.err;
  }
}

// A map played from a file is a level being made: finishing it must not count as clearing the
// game's first level (nor world 1, nor its achievement, nor pay into the wallets).
TEST(LevelRunTest, AMapFromAFileLeavesTheSaveAsItWas) {
  const TempFolder data("pt-map-run");
  ASSERT_EQ(RunLevel(data.path, {"--frames", "5"}).exitCode, 0);
  const std::string before = testing_support::ReadWholeFile(data / "data.dat");
  ASSERT_FALSE(before.empty());
  const ProgramRun map = RunLevel(data.path, {"--level", Replay("test/t1.tmj"), "--replay",
                                              Replay("test/replays/t1.easy.json")});
  EXPECT_TRUE(Contains(map.out, R"({"level":"t1","mode":"easy","goal":true)"))
      << map.out << map.err;
  EXPECT_TRUE(
      Contains(map.err, "warning: Playing the map file " + Replay("test/t1.tmj") +
                            " on a copy of the save: nothing of this session is written back"))
      << map.err;
  EXPECT_EQ(testing_support::ReadWholeFile(data / "data.dat"), before);
}

}  // namespace
