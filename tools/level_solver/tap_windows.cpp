/*
 * Measures how many physics steps each tap of a replay can move, with the other taps left in
 * place, before the run no longer reaches the goal without a death. Each replay is first played
 * unchanged, and one that fails gets an error and no search. A tap that closes no tutorial panel
 * gets two separate searches, earlier and later, which double the shift until one fails and then
 * halve the gap. Each round plays one shift for every unfinished search as a batch over the
 * workers, then feeds the results back.
 */
#include "tools/level_solver/tap_windows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/replay.h"
#include "game/player/input_manipulation.h"
#include "tools/level_solver/forked_plays.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"
#include "tools/level_solver/solver_command_line.h"

namespace level_tools {

// A negative distance counts as 0. fails starts one past the limit, at a shift that is not played,
// so the limit itself can still be tried and the search ends there if it works.
ShiftSearch::ShiftSearch(int furthest)
    : limit(std::max(furthest, 0)), fails(limit + 1), next(std::min(1, limit)) {}

std::optional<int> ShiftSearch::Next() const {
  // Once works and fails are neighbours, no shift is left between them to try. The call changes
  // nothing, so it gives the same shift until Report is called.
  if (fails - works <= 1) return std::nullopt;
  return next;
}

// Takes the result of the shift Next gave. With a limit of 10, successes at 1, 2, 4 and 8 while
// doubling lead to 10, not 16. If 8 fails after 4 worked, 6 comes next. Shifts jumped over are not
// played: one that works is taken to cover the shorter ones.
void ShiftSearch::Report(bool finished) {
  if (finished) {
    works = next;
    next = doubling ? std::min(next * 2, limit) : (works + fails) / 2;
  } else {
    fails = next;
    doubling = false;
    next = (works + fails) / 2;
  }
}

// An empty level means the whole manifest, an empty mode each mode LevelModes gives. error must
// come in empty, because text left in it from before is taken for a failure here and yields no
// jobs.
std::vector<TapWindowJob> TapWindowJobs(const std::string& level, const std::string& mode,
                                        std::string& error) {
  std::vector<TapWindowJob> jobs;
  std::vector<std::pair<std::string, std::filesystem::path>> levels;  // key or path, map
  if (level.empty()) {
    for (const ManifestLevel& listed : ManifestLevels(error)) {
      levels.emplace_back(listed.key, listed.file);
    }
    if (!error.empty()) return {};
  } else {
    const std::filesystem::path map = LevelMapFile(level, error);
    if (map.empty()) return {};
    levels.emplace_back(level, map);
  }
  for (const auto& [name, map] : levels) {
    // The same test as in DefaultReplayPath, so a map given by path gets the same stem in both
    // places.
    const bool isMap = map.string() == name;
    const std::string stem = isMap ? map.stem().string() : name;
    const std::vector<std::string> modes =
        mode.empty() ? LevelModes(map, error) : std::vector<std::string>{mode};
    // One map whose modes cannot be read drops the whole list, jobs already gathered included.
    if (!error.empty()) return {};
    for (const std::string& each : modes) jobs.push_back({name, each, map, stem});
  }
  return jobs;
}

std::filesystem::path JobReplayFile(const TapWindowJob& job) {
  // No base is passed, so this names the first base's replay.
  return job.map.parent_path() / "replays" / ReplayFileName(job.stem, job.mode);
}

Difficulty ReadJobDifficulty(const TapWindowJob& job) {
  const engine::ReplayReadResult read = engine::ReadReplay(JobReplayFile(job).string());
  // A replay that cannot be read gives a default Difficulty and no message.
  if (!read.ok) return {};
  return ReadDifficulty(job.map, job.stem, job.mode, read.replay.taps);
}

namespace {

using Taps = std::vector<std::pair<double, double>>;

// A tap falls at the first step at or after it: a move of whole steps keeps it the same
// distance after its step, and a margin keeps rounding from counting one step too few.
int StepsIn(double seconds) {
  // The small addition lets 2.9999999 steps count as 3 before rounding down. Taps less than a step
  // apart leave negative room, which becomes 0.
  return std::max(0, int(std::floor(seconds / kStepSeconds + 1e-6)));
}

// One side of one tap being searched.
struct Side {
  // Index into jobs, results and measured alike.
  std::size_t job = 0;
  std::size_t tap = 0;
  int sign = -1;  // -1 earlier, +1 later
  ShiftSearch search;
};

// A replay ready to be searched: its taps and how its own play went.
struct Measured {
  Taps taps;
  // Length of the unchanged run, from which the time limit of its moved plays is set.
  double endSeconds = 0;
};

// Plays the replay as it is, and notes when a tutorial panel was closed: the tap that closes
// one becomes a held fake touch, the taught move.
bool PlayAsItIs(const TapWindowJob& job, const Taps& taps, std::vector<double>& panelsClosedAt,
                PlayOutcome& outcome) {
  LevelSession session({job.level, job.mode, taps, false, {}});
  PlayLimits limits;
  long long fakePresses = 0;
  // Runs after each frame and compares the count of fake presses with the last one seen, so a held
  // touch is noted once, in the frame where the count changed.
  limits.afterEachFrame = [&](LevelSession& played) {
    const game::InputManipulation* input = game::InputManipulation::Instance();
    if (!input || input->FakeEdges().presses == fakePresses) return;
    fakePresses = input->FakeEdges().presses;
    // pressedAt is on the engine's clock, while taps are timed from the start of the run. The age
    // of the press links the two: pressed 0.02 s ago with the run at 12.50 s gives 12.48 s.
    const double sinceNow = engine::Time::timeAsDouble() - input->FakeEdges().pressedAt;
    panelsClosedAt.push_back(played.RunSeconds() - sinceNow);
  };
  outcome = Play(session, limits, {});
  return outcome.goal && outcome.deaths == 0;
}

// The closing time is worked out from frames and the press is read from the replay, so they are
// matched to within one step either way, not exactly.
bool ClosesAPanel(double press, const std::vector<double>& panelsClosedAt) {
  return std::any_of(panelsClosedAt.begin(), panelsClosedAt.end(),
                     [&](double closed) { return std::abs(press - closed) <= kStepSeconds; });
}

}  // namespace

std::vector<TapWindowsResult> MeasureTapWindows(
    const std::vector<TapWindowJob>& jobs, int workers,
    const std::function<void(const std::string&)>& progress) {
  const auto started = std::chrono::steady_clock::now();
  const auto say = [&](const std::string& line) {
    if (progress) progress(line);
  };
  std::vector<TapWindowsResult> results(jobs.size());
  std::vector<Measured> measured(jobs.size());
  std::vector<Side> sides;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const TapWindowJob& job = jobs[j];
    TapWindowsResult& result = results[j];
    const std::filesystem::path file = JobReplayFile(job);
    engine::ReplayReadResult read = engine::ReadReplay(file.string());
    if (!read.ok) {
      result.error = read.error;
      continue;
    }
    Taps& taps = measured[j].taps;
    taps = read.replay.taps;
    std::vector<double> panelsClosedAt;
    PlayOutcome outcome;
    ++result.plays;
    if (!PlayAsItIs(job, taps, panelsClosedAt, outcome)) {
      result.error = file.string() + " does not reach the goal without a death";
      continue;
    }
    measured[j].endSeconds = outcome.endSeconds;
    result.windows.fingerprint = ReplayFingerprint(job.map, taps);
    for (std::size_t t = 0; t < taps.size(); ++t) {
      TapWindow window;
      window.press = taps[t].first;
      window.panel = ClosesAPanel(taps[t].first, panelsClosedAt);
      // Added before the panel test, so entry t belongs to tap t even when that tap is not
      // searched. Writing the results back at the end relies on this.
      result.windows.taps.push_back(window);
      if (window.panel) continue;
      // A moved tap stays a step clear of its neighbours, so the taps keep their order and
      // each one still reaches the game as a tap of its own.
      const double roomBefore =
          t == 0 ? taps[t].first : taps[t].first - taps[t - 1].second - kStepSeconds;
      // With 10 steps between this release and the next press, 9 are room, and the furthest move
      // still leaves one step between them. The last tap has no neighbour and gets the full limit.
      const double roomAfter = t + 1 == taps.size()
                                   ? kMaxShiftSteps * kStepSeconds
                                   : taps[t + 1].first - taps[t].second - kStepSeconds;
      sides.push_back({j, t, -1, ShiftSearch(std::min(kMaxShiftSteps, StepsIn(roomBefore)))});
      sides.push_back({j, t, +1, ShiftSearch(std::min(kMaxShiftSteps, StepsIn(roomAfter)))});
    }
  }
  say("played " + std::to_string(jobs.size()) + " replays as they are; searching " +
      std::to_string(sides.size()) + " tap sides");

  for (int round = 1;; ++round) {
    std::vector<std::size_t> probing;  // sides with a play to make
    for (std::size_t s = 0; s < sides.size(); ++s) {
      // A side has at most one play in a round, because its next shift depends on how the last one
      // ended.
      if (sides[s].search.Next()) probing.push_back(s);
    }
    if (probing.empty()) break;
    const auto outcomes = PlayForked(int(probing.size()), workers, [&](int index) {
      const Side& side = sides[probing[std::size_t(index)]];
      const TapWindowJob& job = jobs[side.job];
      // A fresh copy for each play, so one moved tap never carries over into another side's play.
      Taps taps = measured[side.job].taps;
      const double move = side.sign * *side.search.Next() * kStepSeconds;
      // Press and release move together, which keeps the length of the hold.
      taps[side.tap].first += move;
      taps[side.tap].second += move;
      LevelSession session({job.level, job.mode, taps, false, {}});
      PlayLimits limits;
      limits.stopAtFirstDeath = true;
      // A moved tap may slow the run down, so it gets 10 seconds more than the unchanged one
      // before it counts as failed.
      limits.maxSeconds = measured[side.job].endSeconds + 10;
      return std::optional<PlayOutcome>(Play(session, limits, {}));
    });
    for (std::size_t p = 0; p < probing.size(); ++p) {
      Side& side = sides[probing[p]];
      const std::optional<PlayOutcome>& outcome = outcomes[p];
      // A play that brought back no outcome counts as a failure, so a shift enters the window only
      // if a play of it reached the goal.
      side.search.Report(outcome && outcome->goal && outcome->deaths == 0);
      ++results[side.job].plays;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[128];
    std::snprintf(line, sizeof line, "round %d: %zu plays, %.0f s", round, probing.size(), seconds);
    say(line);
  }

  // Both sides of a tap write to the same window but to different fields. Panel taps have no sides
  // and keep their defaults.
  for (const Side& side : sides) {
    TapWindow& window = results[side.job].windows.taps[side.tap];
    (side.sign < 0 ? window.earlier : window.later) = side.search.Found();
    (side.sign < 0 ? window.earlierAtLimit : window.laterAtLimit) = side.search.StoppedAtLimit();
  }
  return results;
}

}  // namespace level_tools
