/*
 * Checks that the game's assets are found from their configured place rather than from the working
 * folder, and that a run without them fails loudly. The fixture tests move this process to a
 * temporary folder and call the game's code directly, while the others start the built programs as
 * child processes with their own folder or environment. The working folder belongs to the whole
 * process, so the fixture must put it back after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/core/asset_path.h"
#include "tests/support/game_binary.h"
#include "tools/level_solver/level_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramOptions;
using testing_support::RunProgram;
using testing_support::TempFolder;

// Runs the test from a working folder with no assets anywhere above it, as a build folder
// outside the source tree is.
class ForeignWorkingFolder : public ::testing::Test {
 protected:
  ForeignWorkingFolder() : before(fs::current_path()) { fs::current_path(elsewhere.path); }
  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time elsewhere goes.
  ~ForeignWorkingFolder() override { fs::current_path(before); }

  TempFolder elsewhere{"pt-elsewhere"};
  fs::path before;
};

TEST_F(ForeignWorkingFolder, TheAssetsAreTheBuildsOwnFolder) {
  // The variable would choose another folder, so the comparison below would not hold.
  if (getenv("PEBBLETREKS_ASSETS")) GTEST_SKIP() << "PEBBLETREKS_ASSETS names the folder";
  game::ResetAssetStaticsForTesting();
  EXPECT_EQ(fs::path(game::AssetPath::Root()), fs::path(PT_SOURCE_DIR) / "assets");
  EXPECT_EQ(game::AssetPath::Problem(), "");
}

// A level tool's session resets the game's statics, asset folder included, as it starts.
TEST_F(ForeignWorkingFolder, ALevelSessionPlaysTheLevelToTheGoal) {
  const engine::ReplayReadResult replay =
      engine::ReadReplay(game::AssetPath::Of("levels/w1/replays/W1R1L1.easy.json"));
  ASSERT_TRUE(replay.ok) << replay.error;
  engine::LogCapture quiet;
  level_tools::LevelSession::Options options;
  options.taps = replay.replay.taps;
  level_tools::LevelSession session(options);
  ASSERT_EQ(session.Error(), "");
  // The cap of 90 * 60 = 5400 frames makes a replay that misses the goal fail instead of looping
  // forever.
  for (int frame = 0; frame < 90 * 60 && !session.GoalReached(); ++frame) session.Frames(1);
  EXPECT_TRUE(session.GoalReached()) << session.Summary();
}

TEST(AssetFolderTest, TheSolverStartedOutsideTheCheckoutFinishesALevel) {
  TempFolder elsewhere("pt-elsewhere");
  ProgramOptions options;
  options.program = PT_SOLVER_PATH;
  options.workingFolder = elsewhere.path;
  // The replay path starts from PT_SOURCE_DIR, since a relative one would be looked up in the
  // child's working folder.
  const auto run =
      RunProgram({"--level", "W1R1L1", "--phases", "2", "--verify",
                  (fs::path(PT_SOURCE_DIR) / "assets/levels/w1/replays/W1R1L1.easy.json").string()},
                 options);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("every start phase reaches the goal"), std::string::npos) << run.out;
}

// Every program says what is wrong and stops, instead of playing empty scenes.
TEST(AssetFolderTest, MissingAssetsAreNamedAndEndTheRun) {
  TempFolder empty("pt-no-assets");
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {PT_BINARY_PATH, {"--headless", "--frames", "5", "--data-dir", (empty / "data").string()}},
      {PT_BINARY_PATH,
       {"--headless", "--level", "W1R1L1", "--frames", "5", "--data-dir",
        (empty / "data").string()}},
      {PT_SOLVER_PATH,
       {"--level", "W1R1L1", "--budget-seconds", "1", "--out", (empty / "out.json").string()}},
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    options.program = c.program;
    // The folder exists but holds no assets, and the same path must come back in the error
    // message.
    options.environment = {"PEBBLETREKS_ASSETS=" + empty.path.string()};
    const auto run = RunProgram(c.args, options);
    EXPECT_EQ(run.exitCode, 1) << c.program << "\n" << run.out << run.err;
    EXPECT_NE(run.err.find("no game assets in '" + empty.path.string() + "'"), std::string::npos)
        << c.program << ": " << run.err;
    EXPECT_NE(run.err.find("PEBBLETREKS_ASSETS"), std::string::npos) << run.err;
  }
}

}  // namespace
