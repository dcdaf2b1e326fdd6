#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/input/replay.h"
#include "tools/level_solver/level_files.h"

namespace testing_support {

// The committed replay of a level the manifest lists, in the first of `modes` that has one.
// A missing level or an unreadable file fails the calling test and gives an empty replay.
inline engine::Replay ListedReplay(const std::string& level,
                                   std::initializer_list<const char*> modes) {
  std::string error;
  for (const auto& listed : level_tools::ManifestLevels(error)) {
    if (listed.key != level) continue;
    const auto folder = listed.file.parent_path() / "replays";
    std::filesystem::path file;
    for (const char* mode : modes) {
      file = folder / (listed.key + "." + mode + ".json");
      if (std::filesystem::exists(file)) break;
    }
    engine::ReplayReadResult read = engine::ReadReplay(file.string());
    EXPECT_TRUE(read.ok) << read.error;
    return read.replay;
  }
  ADD_FAILURE() << level << " is not in the manifest: " << error;
  return {};
}

}  // namespace testing_support
