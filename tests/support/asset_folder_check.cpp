#include <gtest/gtest.h>

#include <string>

#include "game/core/asset_path.h"

namespace {

// Without the game's assets nearly every test fails in its own way (empty scenes, missing
// levels); one clear message up front names the cause instead.
class AssetFolderCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string problem = game::AssetPath::Problem();
    if (!problem.empty()) GTEST_FAIL() << problem;
  }
};

[[maybe_unused]] ::testing::Environment* const kAssetFolderCheck =
    ::testing::AddGlobalTestEnvironment(new AssetFolderCheck);

}  // namespace
