#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Starts the real game binary headless on a fresh data folder and returns its process id.
pid_t StartGame(const fs::path& dataDir) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string dir = dataDir.string();
    execl(PT_BINARY_PATH, PT_BINARY_PATH, "--headless", "--data-dir", dir.c_str(), "--frames",
          "100000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(QuitSaveTest, SigtermEndsTheRunCleanlyAndWritesTheSaveFile) {
  const fs::path dir = fs::temp_directory_path() / ("pt_quit_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const pid_t pid = StartGame(dir);
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // let the scenes load
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "the game died from the signal instead of quitting";
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_TRUE(fs::exists(dir / "data.dat")) << "no save file in " << dir;
  fs::remove_all(dir);
}

}  // namespace
