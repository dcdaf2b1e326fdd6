/*
 * Offers runs to a store of best times, saves them and loads them into a second store, so that
 * what is compared has really gone through the file. The first test covers which run is kept, how
 * exact the path stays and how large the file gets. The second feeds damaged files and expects one
 * warning, no run and a store that still works.
 */
#include "game/ranked/best_run_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/debug.h"
#include "tests/support/temp_folder.h"

namespace {

using game::BestRun;
using game::BestRunStore;

BestRun ARun(int timeMs, int steps) {
  BestRun run;
  run.timeMs = timeMs;
  for (int i = 0; i < steps; ++i) run.path.push_back({3.0f + i * 0.272f, 1.5f + (i % 7) * 0.1f});
  // Pairs of a first step and the level that starts there: level 1 from step 0, level 2 from the
  // middle of the run.
  run.levels = {{0, 1}, {steps / 2, 2}};
  return run;
}

TEST(BestRunStore, KeepsTheFasterRunAndReadsItBackFromItsFile) {
  testing_support::TempFolder folder;
  BestRunStore store;
  store.Load(folder.path.string());
  EXPECT_EQ(store.Find("W1R1L1"), nullptr);
  EXPECT_TRUE(store.Offer("W1R1L1", ARun(30000, 1500)));
  EXPECT_FALSE(store.Offer("W1R1L1", ARun(31000, 1550))) << "a slower run keeps the best";
  EXPECT_TRUE(store.Offer("W1R1L1", ARun(29000, 1450)));
  EXPECT_TRUE(store.Offer("W1R1", ARun(90000, 4500)));
  store.Save();

  BestRunStore again;
  again.Load(folder.path.string());
  const BestRun* run = again.Find("W1R1L1");
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->timeMs, 29000);
  ASSERT_EQ(run->path.size(), 1450u);
  const BestRun expected = ARun(29000, 1450);
  // Samples the path up to step 1358 with the same tolerance throughout, so rounding errors must
  // not add up along the way.
  for (std::size_t i = 0; i < run->path.size(); i += 97) {
    EXPECT_NEAR(run->path[i].x, expected.path[i].x, 0.006f) << i;
    EXPECT_NEAR(run->path[i].y, expected.path[i].y, 0.006f) << i;
  }
  EXPECT_EQ(run->LevelAt(0), 1);
  // 725 is half of 1450, the first step of the second level.
  EXPECT_EQ(run->LevelAt(725), 2);
  EXPECT_EQ(run->LevelAt(1450), 0) << "past the end";
  // The two saved runs hold 1450 + 4500 = 5950 steps, the count used in the size limit below.
  ASSERT_NE(again.Find("W1R1"), nullptr);
  // Compact: about a dozen bytes a step for two levels of a minute and a half.
  EXPECT_LT(std::filesystem::file_size(folder.path / BestRunStore::kFileName), 12u * 5950);
}

TEST(BestRunStore, ADamagedFileIsSkippedWithALogLine) {
  // In order: no JSON, another version, dx and dy of different lengths, a fractional delta, a
  // negative time, a level entry with one number, and no time at all.
  const char* cases[] = {
      "not json at all",
      R"({"version":2,"runs":{}})",
      R"({"version":1,"runs":{"W1R1L1":{"timeMs":100,"dx":[1,2],"dy":[1],"levels":[]}}})",
      R"({"version":1,"runs":{"W1R1L1":{"timeMs":100,"dx":[1.5],"dy":[1],"levels":[]}}})",
      R"({"version":1,"runs":{"W1R1L1":{"timeMs":-5,"dx":[1],"dy":[1],"levels":[]}}})",
      R"({"version":1,"runs":{"W1R1L1":{"timeMs":100,"dx":[1],"dy":[1],"levels":[[0]]}}})",
      R"({"version":1,"runs":{"W1R1L1":{"dx":[1],"dy":[1],"levels":[]}}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    testing_support::TempFolder folder;
    std::ofstream(folder.path / BestRunStore::kFileName) << text;
    // Must exist before Load, or the warning would be missed.
    engine::LogCapture log;
    BestRunStore store;
    store.Load(folder.path.string());
    EXPECT_EQ(store.Find("W1R1L1"), nullptr);
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 1) << "skipped without a word";
    EXPECT_NE(log.Lines().back().text.find("best-run ghosts"), std::string::npos);
    // The next best run replaces the damaged file.
    EXPECT_TRUE(store.Offer("W1R1L1", ARun(1000, 50)));
    store.Save();
    BestRunStore again;
    again.Load(folder.path.string());
    EXPECT_NE(again.Find("W1R1L1"), nullptr);
  }
}

}  // namespace
