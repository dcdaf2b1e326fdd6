/*
 * Checks a file reader that takes a size limit and answers with either the bytes or a problem
 * text. The fixture gives the reading tests a temporary folder, which they fill with real files,
 * links, a FIFO and a directory. The wording of size limits is tested apart, without the fixture.
 */
#include "engine/core/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::BoundedFile;

class BoundedFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  }
  testing_support::TempFolder temp{"pt-bounded"};
  // Refers into temp, so it must stay declared after it: members are built in that order.
  const fs::path& folder = temp.path;
};

TEST_F(BoundedFileTest, ReadsARegularFileUpToTheLimitAndFollowsSymlinksToOne) {
  const std::string file = Write("ten.txt", "0123456789");
  fs::create_symlink(file, folder / "link");
  for (const std::string& path : {file, (folder / "link").string()}) {
    // Ten bytes with a limit of 10 pass: the limit itself is allowed.
    const auto read = BoundedFile::Read(path, 10);
    ASSERT_TRUE(read.ok()) << path << ": " << read.problem;
    EXPECT_EQ(*read.bytes, "0123456789");
  }
  const auto empty = BoundedFile::Read(Write("empty", ""), 10);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty.bytes, "");
}

// Devices and FIFOs would be read forever or waited on forever; a file over the limit would
// fill the memory. Each is refused at once with a reason that follows the file's name.
TEST_F(BoundedFileTest, RefusesWhatIsNoRegularFileOrTooLarge) {
  // Nothing writes to this FIFO, so a plain blocking open for reading would never return.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero");
  fs::create_directory(folder / "folder");
  struct Case {
    std::string path;
    std::string problem;
  };
  const Case cases[] = {
      {(folder / "fifo").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(folder / "zero").string(), "is not a regular file"},
      {(folder / "folder").string(), "is not a regular file"},
      {(folder / "missing").string(), "not found"},
      {Write("eleven", "01234567890"), "is larger than 10 bytes"},
  };
  for (const Case& c : cases) {
    const auto read = BoundedFile::Read(c.path, 10);
    EXPECT_FALSE(read.ok()) << c.path;
    EXPECT_EQ(read.problem, c.problem) << c.path;
  }
}

TEST(BoundedFileSizeText, NamesLimitsInTheirLargestWholeUnit) {
  EXPECT_EQ(BoundedFile::SizeText(8u * 1024 * 1024), "8 MiB");
  EXPECT_EQ(BoundedFile::SizeText(64u * 1024), "64 KiB");
  // 1000 is no whole multiple of 1024, so it stays in bytes.
  EXPECT_EQ(BoundedFile::SizeText(1000), "1000 bytes");
}

}  // namespace
