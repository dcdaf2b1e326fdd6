/*
 * Builds the Markdown table of level figures in two passes. Worker processes first play the jobs'
 * replays; then one loop in job order formats a row for each outcome and adds the good ones to
 * counts per world and mode. Those counts become the list under the table.
 */
#include "tools/level_solver/level_table.h"

#include <cstdio>
#include <map>
#include <optional>

#include "engine/input/replay.h"
#include "tools/level_solver/forked_plays.h"
#include "tools/level_solver/level_session.h"

namespace level_tools {
namespace {

std::string Cell(int ms) {
  return ms < 0 ? "-" : std::to_string(ms);
}

}  // namespace

void MakeLevelTable(const std::vector<TapWindowJob>& jobs, int workers, std::string& table) {
  // Each job gets a session of its own, and outcomes[j] belongs to jobs[j].
  const auto outcomes = PlayForked(int(jobs.size()), workers, [&](int index) {
    const TapWindowJob& job = jobs[std::size_t(index)];
    const engine::ReplayReadResult read = engine::ReadReplay(JobReplayFile(job).string());
    // An unreadable replay yields a default outcome, whose goal is false, so it ends up in the "no
    // goal" row below.
    if (!read.ok) return std::optional<PlayOutcome>(PlayOutcome{});
    LevelSession session({job.level, job.mode, read.replay.taps, false, {}});
    return std::optional<PlayOutcome>(Play(session, {}, {}));
  });
  table =
      "| Level | Mode | Time (s) | Wall turns | Height (y) | Rise | Tightest tap window (ms) | "
      "Median tap window (ms) |\n"
      "| --- | --- | ---: | ---: | --- | ---: | ---: | ---: |\n";
  // Worlds by their key's first letters ("W1"), then modes.
  std::map<std::string, std::map<std::string, CurveCount>> curves;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const TapWindowJob& job = jobs[j];
    const PlayOutcome outcome = outcomes[j].value_or(PlayOutcome{});
    char row[256];
    if (!outcome.goal || outcome.deaths > 0) {
      std::snprintf(row, sizeof row, "| %s | %s | no goal by its replay | | | | | |\n",
                    job.stem.c_str(), job.mode.c_str());
      table += row;
      continue;
    }
    // The world is the text before the first 'R': "W1R2L3" gives "W1". A stem without an 'R' is
    // its own world.
    curves[job.stem.substr(0, job.stem.find('R'))][job.mode].Count(outcome);
    const Difficulty difficulty = ReadJobDifficulty(job);
    const bool measured = difficulty.state == Difficulty::State::measured;
    // Shown in both window columns when there is no current measurement.
    const char* none = difficulty.state == Difficulty::State::stale ? "stale" : "-";
    std::snprintf(row, sizeof row, "| %s | %s | %.2f | %d | %.1f to %.1f | %.1f | %s | %s |\n",
                  job.stem.c_str(), job.mode.c_str(), outcome.timeMs / 1000.0, outcome.wallTurns,
                  outcome.lowestY, outcome.highestY, Rise(outcome),
                  measured ? Cell(difficulty.minMs).c_str() : none,
                  measured ? Cell(difficulty.medianMs).c_str() : none);
    table += row;
  }
  table += "\n";
  // Keys come in text order, so "W10" would stand before "W2".
  for (const auto& [world, modes] : curves) {
    for (const auto& [mode, count] : modes) {
      table += "- " + world + " " + mode + ": " + count.Describe() +
               (count.Met() ? "" : " (short of the curve)") + "\n";
    }
  }
}

}  // namespace level_tools
