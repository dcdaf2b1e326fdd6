#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/window/window.h"
#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;

// Puts XCOMPOSECACHE back as the test found it.
class ComposeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = getenv("XCOMPOSECACHE")) saved = value;
    unsetenv("XCOMPOSECACHE");
  }
  void TearDown() override {
    if (saved) {
      setenv("XCOMPOSECACHE", saved->c_str(), 1);
    } else {
      unsetenv("XCOMPOSECACHE");
    }
  }
  static std::string Named() {
    const char* value = getenv("XCOMPOSECACHE");
    return value ? value : "";
  }
  std::optional<std::string> saved;
};

// libX11 keeps its parsed compose table only in a folder nobody else may write to.
TEST_F(ComposeCacheTest, TheDataFoldersCacheIsNamedAndMadePrivate) {
  const testing_support::TempFolder dir("pt-compose");
  const fs::path folder = dir.path / "cache" / "compose";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::all);
  ASSERT_TRUE(engine::Window::KeepComposeTableIn(folder.string()));
  EXPECT_EQ(Named(), folder.string());
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ComposeCacheTest, APlayersOwnFolderOrAPathTheVariableCannotHoldIsLeftAlone) {
  const testing_support::TempFolder dir("pt-compose");
  setenv("XCOMPOSECACHE", "/home/player/.compose-cache", 1);
  EXPECT_FALSE(engine::Window::KeepComposeTableIn((dir.path / "compose").string()));
  EXPECT_EQ(Named(), "/home/player/.compose-cache");

  unsetenv("XCOMPOSECACHE");
  // An '=' would make the rest of the path the table's name.
  EXPECT_FALSE(engine::Window::KeepComposeTableIn((dir.path / "a=b").string()));
  EXPECT_FALSE(engine::Window::KeepComposeTableIn(""));
  EXPECT_EQ(Named(), "");
}

// A window run names its data folder's cache before the video starts; a headless one opens no
// input method and leaves the environment alone.
TEST_F(ComposeCacheTest, AWindowRunMakesTheCacheFolderAndAHeadlessOneDoesNot) {
  for (const bool headless : {false, true}) {
    const testing_support::TempFolder dir("pt-compose-run");
    std::vector<std::string> args{"--data-dir", dir.path.string(), "--frames", "1"};
    if (headless) args.insert(args.begin(), "--headless");
    testing_support::ProgramOptions options;
    options.limitSeconds = 60;
    const testing_support::ProgramRun run = testing_support::RunProgram(args, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(fs::is_directory(dir.path / "cache" / "compose"), !headless)
        << (headless ? "headless" : "window");
  }
}

}  // namespace
