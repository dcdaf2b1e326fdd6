#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Lower layers never include upper ones: the engine knows nothing of the game or the platform
// services, and platform code knows nothing of the game.
std::vector<std::string> ForbiddenIncludes(const std::string& layer, const std::regex& forbidden) {
  std::vector<std::string> hits;
  const fs::path root = fs::path(PT_SOURCE_DIR) / layer;
  if (!fs::exists(root)) return hits;
  const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, include) && std::regex_search(m[1].str(), forbidden)) {
        hits.push_back(entry.path().string() + ": " + line);
      }
    }
  }
  return hits;
}

TEST(LayeringTest, EngineAndPlatformStayBelowTheGame) {
  EXPECT_EQ(ForbiddenIncludes("engine", std::regex("^(game|platform|app)/")),
            std::vector<std::string>{});
  EXPECT_EQ(ForbiddenIncludes("platform", std::regex("^(game|app)/")), std::vector<std::string>{});
  EXPECT_EQ(ForbiddenIncludes("game", std::regex("^app/")), std::vector<std::string>{});
}

}  // namespace
