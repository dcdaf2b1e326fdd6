#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;
using testing_support::RunProgram;
using testing_support::TempFolder;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A save that cannot be written (a full or read-only disk; here the writer's temporary file is
// taken by a folder, which fails for any user) is an error of the run, and the save from before
// stays as it was.
TEST(SaveWriteFailureTest, AHeadlessRunSaysSoEndsWithAnErrorCodeAndKeepsTheOldSave) {
  const TempFolder data("pt-save-fails");
  const std::vector<std::string> run = {"--headless", "--data-dir", data.path.string(), "--frames",
                                        "20"};
  ASSERT_EQ(RunProgram(run).exitCode, 0);
  const std::string before = ReadWholeFile(data / "data.dat");
  ASSERT_FALSE(before.empty());
  fs::create_directory(data / "data.dat.tmp");

  const auto failed = RunProgram(run);
  EXPECT_NE(failed.exitCode, 0) << failed.err;
  EXPECT_TRUE(Contains(failed.err, "The progress could not be saved")) << failed.err;
  EXPECT_TRUE(Contains(failed.err, "the save file from before is kept")) << failed.err;
  EXPECT_EQ(ReadWholeFile(data / "data.dat"), before);
}

}  // namespace
