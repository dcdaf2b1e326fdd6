#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "game/core/save.h"
#include "engine/core/atomic_file.h"

namespace game::testing {

// A fresh persistent data folder per test and a facade without a database.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Application::SetPersistentDataPath(folder.string());
    Save::ResetStaticsForTesting();
    engine::AtomicFile::ResetStaticsForTesting();
  }

  void TearDown() override {
    Save::ResetStaticsForTesting();
    engine::AtomicFile::ResetStaticsForTesting();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path SaveFile() const { return folder / "data.dat"; }

  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

  void WriteFile(const std::filesystem::path& path, const std::string& bytes) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
  }

  // Writes the store to disk and forgets it, so that the next access reads the file again.
  void SaveAndReload() {
    Save::database().Save();
    Save::ResetStaticsForTesting();
  }

  std::filesystem::path folder;
};

// Sets the device time zone for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = getenv("TZ")) previous = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous;
};

// Central European time without relying on installed time-zone data.
inline constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace game::testing
