/*
 * Exercises the preferences store on a real JSON file in a temporary folder. Values are set
 * through one store and read through a second one on the same path, which proves that they went
 * through the file and not just through memory. The remaining tests cover typed keys, deletion and
 * a file that cannot be parsed.
 */
#include "platform/preferences/desktop_preferences_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/debug.h"

namespace platform {
namespace {

class DesktopPreferencesStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    path = (folder / "prefs.json").string();
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed cleanup cannot end the test run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::string path;
};

TEST_F(DesktopPreferencesStoreTest, ValuesSurviveAFlush) {
  {
    DesktopPreferencesStore store(path);
    store.SetInt("TutorialFirstJump", 1);
    store.SetFloat("Volume", 0.1f);
    store.SetString("Name", "Zo\xC3\xAB \"q\"");
    // JSON has no number for NaN, and NaN equals nothing, itself included, so the check below uses
    // isnan.
    store.SetFloat("Nan", NAN);
    store.Flush();
  }
  DesktopPreferencesStore store(path);
  EXPECT_EQ(store.GetInt("TutorialFirstJump", 0), 1);
  EXPECT_EQ(store.GetFloat("Volume", 0.0f), 0.1f);
  EXPECT_EQ(store.GetString("Name", ""), "Zo\xC3\xAB \"q\"");
  EXPECT_TRUE(std::isnan(store.GetFloat("Nan", 0.0f)));
  // No temporary file may stay beside the finished one after a flush.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(DesktopPreferencesStoreTest, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
  DesktopPreferencesStore store(path);
  store.SetInt("K", 3);
  EXPECT_EQ(store.GetString("K", "d"), "d");
  EXPECT_EQ(store.GetFloat("K", 2.0f), 2.0f);
  // Setting another kind replaces the integer, so GetInt falls back to its default from here on.
  store.SetString("K", "s");
  EXPECT_EQ(store.GetInt("K", 7), 7);
  EXPECT_EQ(store.GetString("K", ""), "s");
}

TEST_F(DesktopPreferencesStoreTest, HasDeleteAndDeleteAll) {
  DesktopPreferencesStore store(path);
  EXPECT_FALSE(store.HasKey("A"));
  store.SetInt("A", 1);
  store.SetInt("B", 2);
  EXPECT_TRUE(store.HasKey("A"));
  store.DeleteKey("A");
  EXPECT_FALSE(store.HasKey("A"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("B"));
}

TEST_F(DesktopPreferencesStoreTest, UnflushedChangesAreWrittenOnDestruction) {
  { DesktopPreferencesStore(path).SetInt("A", 4); }
  // Each unnamed store dies at the end of its statement, so the first has written before this one
  // reads.
  EXPECT_EQ(DesktopPreferencesStore(path).GetInt("A", 0), 4);
}

TEST_F(DesktopPreferencesStoreTest, AnUnreadableFileIsMovedAside) {
  { std::ofstream(path) << "{broken"; }
  engine::LogCapture log;
  DesktopPreferencesStore store(path);
  EXPECT_FALSE(store.HasKey("A"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  // The bad file is renamed, not copied: its old name is free and its content stays under a new
  // one.
  EXPECT_FALSE(std::filesystem::exists(path));
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    aside += entry.path().filename().string().starts_with("prefs.json.unreadable-") ? 1 : 0;
  }
  EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace platform
