#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

// One finished run as its best-run ghost replays it: the character's position at every physics
// step since the stopwatch read zero (step i at i x 0.02 s), and which level of the region it
// was on from which step on (a race crosses several).
struct BestRun {
  int timeMs = 0;
  std::vector<engine::Vector2> path;
  // (first step, level number), in step order; the first starts at 0.
  std::vector<std::pair<int, int>> levels;

  // The level the run was on at `step`; 0 past its end.
  int LevelAt(std::size_t step) const;
};

// The best runs of this computer's player, by level key (hard mode) or region key (races), in a
// file of their own in the data folder: they are not progress, so they stay out of the save
// store and its cloud copy. Positions are kept in hundredths of a unit, each step as the change
// from the one before, which keeps a 90 s level near 30 KB.
class BestRunStore {
 public:
  static constexpr const char* kFileName = "best_runs.json";
  static constexpr std::uintmax_t kMaxBytes = 16u << 20;

  // Reads the file in `folder`; a missing file is an empty store, a damaged one is logged and
  // left out (the next save replaces it).
  void Load(const std::string& folder);
  // Writes the whole store; a failure is logged and the runs stay in memory.
  void Save() const;

  const BestRun* Find(const std::string& key) const;
  // Keeps `run` under `key` when it is faster than the one kept (or none is); true if it was.
  bool Offer(const std::string& key, BestRun run);

  std::string ToJson() const;
  // Nothing, and why, when the text is not a store this game wrote.
  static std::optional<std::map<std::string, BestRun>> Parse(const std::string& json,
                                                             std::string& error);

 private:
  std::string file;
  std::map<std::string, BestRun> runs;
};

}  // namespace game
