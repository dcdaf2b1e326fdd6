#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A comment that justifies behaviour by pointing at some earlier program it copies tells a
// maintainer nothing about what would break if it changed: comments say what the behaviour is
// for. The phrases are split so that this file does not match itself.
TEST(CommentWordingTest, NoCommentJustifiesBehaviourByAnEarlierProgram) {
  const std::regex copied(std::string("the orig") + "inal( game|'s|\\b)|as the orig" + "inal",
                          std::regex::icase);
  std::vector<std::string> hits;
  for (const char* layer : {"app", "engine", "game", "platform", "tools", "bench", "fuzz"}) {
    const fs::path root = fs::path(PT_SOURCE_DIR) / layer;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const auto comment = line.find("//");
        if (comment != std::string::npos && std::regex_search(line.substr(comment), copied)) {
          hits.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
      }
    }
  }
  EXPECT_EQ(hits, std::vector<std::string>{});
}

}  // namespace
