#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;

// The signals that ask a program to quit: Ctrl+C, kill, and the terminal that started the game
// closing. Each must end the run as a quit does, saving.
class QuitSaveTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSaveTest, TheSignalEndsTheRunCleanlyAndWritesTheSaveFile) {
  const testing_support::TempFolder dir("pt-quit");
  testing_support::Program game(
      {"--headless", "--data-dir", dir.path.string(), "--frames", "100000000"});
  ASSERT_GT(game.pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // let the scenes load
  ASSERT_EQ(kill(game.pid, GetParam()), 0);
  const int code = game.Wait();
  EXPECT_FALSE(game.Signalled()) << "the game died from the signal instead of quitting";
  EXPECT_EQ(code, 0) << game.Err();
  EXPECT_TRUE(fs::exists(dir / "data.dat")) << "no save file in " << dir.path;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSaveTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
