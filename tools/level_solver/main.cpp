/*
 * The command line front end of the level solver. main parses the arguments and hands them to one
 * task: writing a Tiled project or contact sheet, measuring tap windows, printing the level table,
 * verifying a replay or, by default, solving a level. Verify and Solve both judge taps by playing
 * them at several start phases, and a run counts just when it reaches the goal without a death.
 * Results and progress go to stdout and errors to stderr, and each task's return value becomes the
 * exit status.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/input/replay.h"
#include "game/core/asset_path.h"
#include "tools/level_solver/contact_sheet.h"
#include "tools/level_solver/forked_plays.h"
#include "tools/level_solver/level_table.h"
#include "tools/level_solver/retime.h"
#include "tools/level_solver/solver_command_line.h"
#include "tools/level_solver/tap_search.h"
#include "tools/level_solver/tap_windows.h"
#include "tools/level_solver/tiled_project.h"

namespace {

// Fills taps on success and leaves them untouched on failure, after printing the reason, so
// callers just return.
bool ReadTaps(const std::string& file, level_tools::Taps& taps) {
  const engine::ReplayReadResult read = engine::ReadReplay(file);
  if (!read.ok) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", read.error.c_str());
    return false;
  }
  taps = read.replay.taps;
  return true;
}

// Returns 0 when the taps hold at each phase played, 1 when some phase fails and 2 when the file
// can't be read or the level doesn't start.
int Verify(const level_tools::SolverCommandLine& cl) {
  level_tools::Taps taps;
  if (!ReadTaps(cl.verifyFile, taps)) return 2;
  bool all = true;
  for (const auto& [idle, outcome] :
       level_tools::PlayEveryPhase(cl.level, cl.mode, taps, cl.phases, cl.tracePrefix, cl.base)) {
    // A level that doesn't start says nothing about the taps, so the check ends here instead of
    // counting a failed phase.
    if (!outcome.started) {
      std::fprintf(stderr, "pebbletreks_solver: %s did not start\n", cl.level.c_str());
      return 2;
    }
    // A goal reached after a death still fails the phase; it is just worded differently below.
    const bool clean = outcome.goal && outcome.deaths == 0;
    all = all && clean;
    if (clean) {
      std::printf("phase %d: goal in %.3f s\n", idle, outcome.timeMs / 1000.0);
    } else {
      std::printf("phase %d: %s, first death at %.2f s\n", idle,
                  outcome.goal ? "goal after a death" : "no goal", outcome.firstDeathSeconds);
    }
  }
  std::printf("%s %s: %s\n", cl.level.c_str(), cl.mode.c_str(),
              all ? "every start phase reaches the goal" : "FAILS at some start phase");
  return all ? 0 : 1;
}

// Shared ending of Solve for retimed and searched taps; its result is the exit status.
int WriteFound(const level_tools::SolverCommandLine& cl, const std::string& out,
               const level_tools::Taps& taps, int timeMs) {
  engine::Replay replay;
  replay.level = cl.level;
  replay.mode = cl.mode;
  replay.taps = taps;
  std::error_code ignored;
  // The error is ignored because a folder that couldn't be made shows up as a write error just
  // below. A bare file name has no parent folder to make.
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ignored);
  // WriteReplay answers with an error text, empty on success.
  if (std::string written = engine::WriteReplay(out, replay); !written.empty()) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", written.c_str());
    return 1;
  }
  std::printf("solved %s (%s) with %zu taps in %.2f s of play: %s\n", cl.level.c_str(),
              cl.mode.c_str(), taps.size(), timeMs / 1000.0, out.c_str());
  return 0;
}

// The run of every start phase the search would ask for, or nothing when one of them fails.
std::optional<int> FinishTime(const level_tools::SolverCommandLine& cl,
                              const level_tools::Taps& taps) {
  // Overwritten at each phase, so the time returned is that of the last one played; it stays empty
  // if no phase is played.
  std::optional<int> timeMs;
  for (const auto& [phase, outcome] :
       level_tools::PlayEveryPhase(cl.level, cl.mode, taps, cl.phases, {}, cl.base)) {
    if (!outcome.goal || outcome.deaths > 0) return std::nullopt;
    timeMs = outcome.timeMs;
  }
  return timeMs;
}

// Finds taps for a level in up to two stages: taps moved over from another replay, if one is
// given, and then the search, which starts from whatever the first stage left.
int Solve(const level_tools::SolverCommandLine& cl) {
  std::string error;
  const std::string out = cl.outFile.empty()
                              ? level_tools::DefaultReplayPath(cl.level, cl.mode, error, cl.base)
                              : cl.outFile;
  // The output path is settled before any play, so a level without one fails at once rather than
  // after the whole search budget.
  if (out.empty()) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", error.c_str());
    return 2;
  }
  level_tools::TapSearchOptions options;
  options.level = cl.level;
  options.mode = cl.mode;
  options.base = cl.base;
  options.budgetSeconds = cl.budgetSeconds;
  options.phases = cl.phases;
  options.workers = cl.jobs > 0 ? cl.jobs : level_tools::AvailableProcessors();
  if (!cl.seedFile.empty() && !ReadTaps(cl.seedFile, options.seed)) return 2;
  if (!cl.retimeFile.empty()) {
    level_tools::Taps first;
    if (!ReadTaps(cl.retimeFile, first)) return 2;
    level_tools::RetimeResult moved = level_tools::RetimeForBase(cl.level, cl.mode, first, cl.base);
    std::printf("retimed %zu of %zu taps for the %s base%s%s\n", moved.taps.size(), first.size(),
                cl.base.c_str(), moved.error.empty() ? "" : ": ", moved.error.c_str());
    // A complete retiming is played at the search's own phases first. If it holds, it is written
    // and no search runs; for example, 12 of 12 taps moved and no phase failing ends the work
    // here.
    if (moved.error.empty()) {
      if (const std::optional<int> timeMs = FinishTime(cl, moved.taps)) {
        return WriteFound(cl, out, moved.taps, *timeMs);
      }
    }
    // Even a retiming that broke off is worth keeping: if tap 8 couldn't be placed, the first 7
    // seed the search. This replaces taps read from seedFile.
    options.seed = std::move(moved.taps);
  }
  options.progress = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so progress shows at once even when stdout is a pipe or a file.
    std::fflush(stdout);
  };
  const level_tools::TapSearchResult result = level_tools::SearchTaps(options);
  // The last figure is game time over wall time: 600 game seconds played in 20 s print as 30x. A
  // wall time of zero prints 0 instead of dividing by it.
  std::printf("%d runs, %.0f game seconds played in %.1f s (%.0fx real time)\n", result.runs,
              result.playedSeconds, result.wallSeconds,
              result.wallSeconds > 0 ? result.playedSeconds / result.wallSeconds : 0);
  engine::Replay replay;
  replay.level = cl.level;
  replay.mode = cl.mode;
  replay.taps = result.taps;
  if (!result.solved) {
    std::fprintf(stderr, "pebbletreks_solver: %s: %s\n", cl.level.c_str(), result.error.c_str());
    // Without a started level there is no attempt to describe or save.
    if (!result.outcome.started) return 1;
    std::printf("best attempt: %s\n",
                level_tools::DescribeAttempt(result.outcome, result.startDistance).c_str());
    // Beside the system's temporary files, never where the checker would take it for a replay.
    const std::string attempt =
        (std::filesystem::temp_directory_path() /
         ("pebbletreks_solver." + std::filesystem::path(out).stem().string() + ".best.json"))
            .string();
    // The hint is printed just when the attempt was written, so it doesn't name a file that isn't
    // there.
    if (engine::WriteReplay(attempt, replay).empty()) {
      std::printf("its taps: %s (watch it: --verify %s --trace PREFIX)\n", attempt.c_str(),
                  attempt.c_str());
    }
    return 1;
  }
  return WriteFound(cl, out, result.taps, result.outcome.timeMs);
}

// A job count of zero or less means one worker per available processor.
int Workers(const level_tools::SolverCommandLine& cl) {
  return cl.jobs > 0 ? cl.jobs : level_tools::AvailableProcessors();
}

int MeasureTapWindows(const level_tools::SolverCommandLine& cl) {
  std::string error;
  // The mode is passed on just when the user gave one; otherwise it is left empty, so that a
  // default doesn't narrow the jobs.
  std::vector<level_tools::TapWindowJob> jobs =
      level_tools::TapWindowJobs(cl.level, cl.modeGiven ? cl.mode : "", error);
  if (!error.empty()) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", error.c_str());
    return 2;
  }
  if (cl.staleOnly) {
    // Drops replays whose stored measurement is current and keeps the rest. This has to come
    // before measuring, because results are matched to jobs by index.
    std::erase_if(jobs, [](const level_tools::TapWindowJob& job) {
      return level_tools::ReadJobDifficulty(job).state == level_tools::Difficulty::State::measured;
    });
  }
  std::printf("measuring the tap windows of %zu replays\n", jobs.size());
  const auto results = level_tools::MeasureTapWindows(jobs, Workers(cl), [](const std::string& l) {
    std::printf("%s\n", l.c_str());
    std::fflush(stdout);
  });
  int status = 0;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const level_tools::TapWindowJob& job = jobs[j];
    const level_tools::TapWindowsResult& result = results[j];
    // Holds the measuring error or, failing that, the writing error. Either one sets the exit
    // status to 1, but the loop goes on, so one bad replay doesn't lose the others' results.
    std::string problem = result.error;
    const std::filesystem::path file = level_tools::TapWindowsFile(job.map, job.stem, job.mode);
    if (problem.empty()) problem = level_tools::WriteTapWindows(file, result.windows);
    if (!problem.empty()) {
      std::fprintf(stderr, "pebbletreks_solver: %s %s: %s\n", job.stem.c_str(), job.mode.c_str(),
                   problem.c_str());
      status = 1;
      continue;
    }
    // Filled from the windows just measured, so the line can be printed without reading the file
    // back.
    level_tools::Difficulty difficulty;
    difficulty.state = level_tools::Difficulty::State::measured;
    difficulty.minMs = result.windows.MinMs();
    difficulty.medianMs = result.windows.MedianMs();
    std::printf("%s %s: %s (%zu taps, %d plays): %s\n", job.stem.c_str(), job.mode.c_str(),
                difficulty.Describe(job.level, job.mode).c_str(), result.windows.taps.size(),
                result.plays, file.string().c_str());
  }
  return status;
}

int PrintLevelTable(const level_tools::SolverCommandLine& cl) {
  std::string error;
  // Neither a level nor a mode is named, so the table isn't narrowed by the command line.
  const std::vector<level_tools::TapWindowJob> jobs = level_tools::TapWindowJobs("", "", error);
  if (!error.empty()) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", error.c_str());
    return 2;
  }
  std::string table;
  level_tools::MakeLevelTable(jobs, Workers(cl), table);
  std::printf("%s", table.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const level_tools::SolverParseResult parsed = level_tools::ParseSolverCommandLine(args);
  if (!parsed.commandLine) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n%s", parsed.error.c_str(),
                 level_tools::SolverUsageText().c_str());
    return 2;
  }
  // Answered before the asset check, so the usage text can be read even where the game's assets
  // can't be found.
  if (parsed.commandLine->help) {
    std::printf("%s", level_tools::SolverUsageText().c_str());
    return 0;
  }
  if (const std::string problem = game::AssetPath::Problem(); !problem.empty()) {
    std::fprintf(stderr, "pebbletreks_solver: %s\n", problem.c_str());
    return 1;
  }
  // The game's own log lines (saves, countdowns) would drown the search's progress.
  engine::Debug::SetEchoToStderr(false);
  // From here the first task that is set wins: with both a Tiled project and a contact sheet asked
  // for, just the project is written.
  if (!parsed.commandLine->tiledProject.empty()) {
    const std::string error = level_tools::WriteTiledProject(parsed.commandLine->tiledProject);
    if (!error.empty()) std::fprintf(stderr, "pebbletreks_solver: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
  }
  if (!parsed.commandLine->contactSheet.empty()) {
    const std::string error = level_tools::WriteContactSheet(parsed.commandLine->contactSheet);
    if (!error.empty()) std::fprintf(stderr, "pebbletreks_solver: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
  }
  if (parsed.commandLine->tapWindows) return MeasureTapWindows(*parsed.commandLine);
  if (parsed.commandLine->levelTable) return PrintLevelTable(*parsed.commandLine);
  if (!parsed.commandLine->verifyFile.empty()) return Verify(*parsed.commandLine);
  // Reached when no other task was chosen, which makes solving the default.
  return Solve(*parsed.commandLine);
}
