#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tests/support/temp_folder.h"

namespace {

using Durability = engine::AtomicFile::Durability;

ino_t InodeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writing what the file already holds leaves it as it is (no new file renamed over it, so no
// sync to wait for); any other bytes, however close, replace it whole. Both durabilities
// replace the file in one step and leave no temporary file behind.
TEST(AtomicFileTest, OnlyBytesThatDifferFromTheFileAreWritten) {
  const testing_support::TempFolder folder("pt-atomic");
  const std::filesystem::path file = folder / "state.json";
  struct Case {
    const char* bytes;
    Durability durability;
    bool written;
  };
  const Case cases[] = {
      {"{\"a\":1}", Durability::Synced, true},
      {"{\"a\":1}", Durability::Synced, false},
      {"{\"a\":1}", Durability::Relaxed, false},
      {"{\"a\":2}", Durability::Relaxed, true},
      {"{\"a\":2} ", Durability::Synced, true},
      {"{\"a\":2}", Durability::Synced, true},
      {"", Durability::Synced, true},
      {"", Durability::Relaxed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.bytes + "\"");
    const ino_t before = InodeOf(file);
    engine::AtomicFile::WriteAtomically(file.string(), c.bytes, c.durability);
    EXPECT_EQ(Read(file), c.bytes);
    EXPECT_EQ(InodeOf(file) != before, c.written);
    EXPECT_FALSE(std::filesystem::exists(folder / "state.json.tmp"));
  }
}

// A relaxed write is still never half written: a write cut short keeps the previous file.
TEST(AtomicFileTest, ARelaxedWriteCutShortKeepsThePreviousFile) {
  const testing_support::TempFolder folder("pt-atomic");
  const std::filesystem::path file = folder / "list.json";
  engine::AtomicFile::WriteAtomically(file.string(), "first", Durability::Relaxed);
  engine::AtomicFile::SetFailAfterBytesForTesting(3);
  EXPECT_THROW(engine::AtomicFile::WriteAtomically(file.string(), "second", Durability::Relaxed),
               std::system_error);
  engine::AtomicFile::ResetStaticsForTesting();
  EXPECT_EQ(Read(file), "first");
  EXPECT_FALSE(std::filesystem::exists(folder / "list.json.tmp"));
}

}  // namespace
