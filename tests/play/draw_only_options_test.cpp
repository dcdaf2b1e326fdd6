#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/core/accessibility.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_play.h"
#include "tools/level_solver/level_session.h"

namespace {

namespace fs = std::filesystem;

// Every committed replay of the game's levels, by file.
std::vector<fs::path> Replays() {
  std::vector<fs::path> files;
  for (const auto& world : fs::directory_iterator(level_tools::AssetsFolder() / "levels")) {
    const fs::path folder = world.path() / "replays";
    if (world.path().filename() == "test" || !fs::is_directory(folder)) continue;
    for (const auto& file : fs::directory_iterator(folder)) {
      // The other bases' own replays (W1R1L1.easy.icer) replay levels already listed.
      const std::string stem = file.path().stem().string();
      if (std::count(stem.begin(), stem.end(), '.') == 1) files.push_back(file.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class DrawOnlyOptions : public ::testing::TestWithParam<fs::path> {
 protected:
  DrawOnlyOptions() {
    std::string pattern = (fs::temp_directory_path() / "pt-motion-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~DrawOnlyOptions() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The trace of one run of `key` in `mode` with `taps`, with the options that change only what
  // is drawn (reduced motion, high-contrast hazards) all on or all off.
  std::string Trace(const std::string& key, const std::string& mode,
                    const std::vector<std::pair<double, double>>& taps, double seconds,
                    bool optionsOn, int& deaths) {
    const fs::path file = folder / (std::string(optionsOn ? "options" : "plain") + ".jsonl");
    {
      level_tools::LevelSession::Options run;
      run.level = key;
      run.mode = mode;
      run.taps = taps;
      run.traceFile = file.string();
      level_tools::LevelSession session(run);
      game::Accessibility::SetReducedMotion(optionsOn);
      game::Accessibility::SetHighContrastHazards(optionsOn);
      level_tools::PlayLimits limits;
      limits.maxSeconds = seconds;
      deaths = level_tools::Play(session, limits, {}).deaths;
    }
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void ExpectAlike(const std::string& key, const std::string& mode,
                   const std::vector<std::pair<double, double>>& taps, double seconds) {
    int deaths = 0, optionDeaths = 0;
    const std::string plain = Trace(key, mode, taps, seconds, false, deaths);
    const std::string options = Trace(key, mode, taps, seconds, true, optionDeaths);
    ASSERT_FALSE(plain.empty()) << key << " " << mode << " wrote no trace";
    EXPECT_TRUE(plain == options) << key << " " << mode << (taps.empty() ? " without taps" : "")
                                  << " plays otherwise with the drawing options on";
    EXPECT_EQ(deaths, optionDeaths);
  }

  fs::path folder;
  engine::LogCapture log;
};

// Reduced motion and high-contrast hazards change what is drawn only: each replay, and a run
// without taps that dies on the level's first hazard and starts again (a level rebuilt with the
// outlined hazards), step for step as without them.
TEST_P(DrawOnlyOptions, LeaveTheTraceOfTheReplayAndOfARunWithoutTapsAlike) {
  const fs::path& file = GetParam();
  const std::string base = file.stem().string();  // W1R1L1.easy
  const std::string key = base.substr(0, base.find('.'));
  const std::string mode = base.substr(base.find('.') + 1);
  engine::ReplayReadResult read = engine::ReadReplay(file.string());
  ASSERT_TRUE(read.ok) << read.error;
  ExpectAlike(key, mode, read.replay.taps, 70);
  if (mode == "easy") ExpectAlike(key, mode, {}, 12);
}

INSTANTIATE_TEST_SUITE_P(Replays, DrawOnlyOptions, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<fs::path>& replay) {
                           std::string name = replay.param.stem().string();
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
