#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/level_solver/level_figures.h"

namespace level_tools {

// The furthest a tap is moved each way, in physics steps: a tap that still works this far off is
// no part of what makes the level hard, and the search stays a few plays per tap.
constexpr int kMaxShiftSteps = 12;

// Finds how far a tap can move one way with the run still finishing, from plays of it moved by
// Next() steps: doubling the move while it works, then halving the gap between the furthest move
// that worked and the nearest that failed. So a tap that works one step off costs two plays and
// one that works everywhere about five. A tap whose working moves have gaps is credited with
// the ones the search meets, which may lie beyond a gap.
class ShiftSearch {
 public:
  explicit ShiftSearch(int limit);
  // The move to play next, or nothing once the search is done.
  std::optional<int> Next() const;
  // How the play of Next() ended.
  void Report(bool finished);
  // The furthest move known to finish.
  int Found() const { return works; }
  bool StoppedAtLimit() const { return works == limit; }

 private:
  int limit;
  int works = 0;
  int fails;  // the nearest move known to fail: limit + 1 until one does
  int next = 1;
  bool doubling = true;
};

// One replay to measure: a level of the manifest by its key, or a map file.
struct TapWindowJob {
  std::string level;  // what a session plays: the key or the map path
  std::string mode;
  std::filesystem::path map;
  std::string stem;  // what its replays are named by
};

// Every replay the command measures: `level` in `mode`, or in every mode it has when `mode` is
// empty, or every level of the manifest when `level` is empty.
std::vector<TapWindowJob> TapWindowJobs(const std::string& level, const std::string& mode,
                                        std::string& error);

// The replay a job measures, and its committed figures.
std::filesystem::path JobReplayFile(const TapWindowJob& job);
Difficulty ReadJobDifficulty(const TapWindowJob& job);

struct TapWindowsResult {
  std::string error;  // why the replay could not be measured
  TapWindows windows;
  int plays = 0;
};

// Measures the tap windows of every job's first-base replay, playing the moved taps in up to
// `workers` processes at a time; `progress` hears a line after each round of plays.
std::vector<TapWindowsResult> MeasureTapWindows(
    const std::vector<TapWindowJob>& jobs, int workers,
    const std::function<void(const std::string&)>& progress);

}  // namespace level_tools
