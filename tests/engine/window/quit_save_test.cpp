#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;

// The signals that ask a program to quit: Ctrl+C, kill, and the terminal that started the game
// closing. Each must end the run as a quit does, saving.
class QuitSaveTest : public ::testing::TestWithParam<int> {};

// True once the process has its own handler for the signal. A fixed wait before signalling
// fails on a loaded machine (or under the sanitizers), where the program may not even have
// reached its main loop yet and dies of the signal's default action.
bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
      return (caught >> (signal - 1)) & 1ULL;
    }
  }
  return false;
}

TEST_P(QuitSaveTest, TheSignalEndsTheRunCleanlyAndWritesTheSaveFile) {
  const testing_support::TempFolder dir("pt-quit");
  testing_support::Program game(
      {"--headless", "--data-dir", dir.path.string(), "--frames", "100000000"});
  ASSERT_GT(game.pid, 0);
  // Signalled once the game is playing: it has its handler and its scenes have begun writing
  // to the data folder, so there is a save to write back. A signal in the first frame, while the
  // scene is still being built and nothing in the save has changed, rightly ends the run without
  // one. The art cache is written during that build, so it is no sign that the scenes are awake.
  const auto scenesWrote = [&] {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
      if (entry.path().filename() != "cache") return true;
    }
    return false;
  };
  const auto playing = [&] { return CatchesSignal(game.pid, GetParam()) && scenesWrote(); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!playing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(playing()) << "the game never got going";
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
