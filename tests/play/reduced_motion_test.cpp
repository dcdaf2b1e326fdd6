/*
 * Plays each replay found in the level folders twice, once with full and once with reduced motion,
 * and requires both runs to write the same trace. The files on disk become the test parameters,
 * and each file's name supplies the level key and the mode. Every run writes its trace into a
 * temporary folder that the fixture creates and removes, and the text is read back for comparison.
 */
#include <gtest/gtest.h>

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
    // A world without a replays folder is skipped here, since opening an iterator on a missing
    // folder would throw.
    if (world.path().filename() == "test" || !fs::is_directory(folder)) continue;
    for (const auto& file : fs::directory_iterator(folder)) files.push_back(file.path());
  }
  // Directory iteration has no specified order; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  return files;
}

class ReducedMotion : public ::testing::TestWithParam<fs::path> {
 protected:
  ReducedMotion() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the path of the new folder.
    std::string pattern = (fs::temp_directory_path() / "pt-motion-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~ReducedMotion() override {
    // With an error code passed in, a failed removal is reported there instead of thrown out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The trace of one run of `key` in `mode` with `taps`, with reduced motion on or off.
  std::string Trace(const std::string& key, const std::string& mode,
                    const std::vector<std::pair<double, double>>& taps, double seconds,
                    bool reduced, int& deaths) {
    const fs::path file = folder / (std::string(reduced ? "reduced" : "full") + ".jsonl");
    {
      // The session lives only in this block, so it is destroyed before the trace is opened for
      // reading.
      level_tools::LevelSession::Options run;
      run.level = key;
      run.mode = mode;
      run.taps = taps;
      run.traceFile = file.string();
      level_tools::LevelSession session(run);
      // Set on both runs, so neither depends on what the one before it left.
      game::Accessibility::SetReducedMotion(reduced);
      level_tools::PlayLimits limits;
      limits.maxSeconds = seconds;
      deaths = level_tools::Play(session, limits, {}).deaths;
    }
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void ExpectAlike(const std::string& key, const std::string& mode,
                   const std::vector<std::pair<double, double>>& taps, double seconds) {
    int deaths = 0, reducedDeaths = 0;
    const std::string full = Trace(key, mode, taps, seconds, false, deaths);
    const std::string reduced = Trace(key, mode, taps, seconds, true, reducedDeaths);
    // Two empty traces would compare equal, so this check must come first.
    ASSERT_FALSE(full.empty()) << key << " " << mode << " wrote no trace";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole traces.
    EXPECT_TRUE(full == reduced) << key << " " << mode << (taps.empty() ? " without taps" : "")
                                 << " plays otherwise under reduced motion";
    EXPECT_EQ(deaths, reducedDeaths);
  }

  fs::path folder;
  engine::LogCapture log;
};

// Reduced motion changes what is drawn only: each replay, and a run without taps that dies on
// the level's first hazard and starts again, step for step as with full motion.
TEST_P(ReducedMotion, LeavesTheTraceOfTheReplayAndOfARunWithoutTapsAlike) {
  const fs::path& file = GetParam();
  const std::string base = file.stem().string();  // W1R1L1.easy
  // stem() drops only ".json", so the first dot parts the key W1R1L1 from the mode easy.
  const std::string key = base.substr(0, base.find('.'));
  const std::string mode = base.substr(base.find('.') + 1);
  engine::ReplayReadResult read = engine::ReadReplay(file.string());
  ASSERT_TRUE(read.ok) << read.error;
  ExpectAlike(key, mode, read.replay.taps, 70);
  if (mode == "easy") ExpectAlike(key, mode, {}, 12);
}

INSTANTIATE_TEST_SUITE_P(Replays, ReducedMotion, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<fs::path>& replay) {
                           // Test names may not contain dots: W1R1L1.easy becomes W1R1L1_easy.
                           std::string name = replay.param.stem().string();
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
