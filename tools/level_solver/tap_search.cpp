#include "tools/level_solver/tap_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "game/level/level_map_loader.h"
#include "tools/level_solver/forked_plays.h"
#include "tools/level_solver/goal_distance_field.h"
#include "tools/level_solver/level_files.h"

namespace level_tools {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxTaps = 400;
// Two frames between one tap's release and the next press, so the game sees them apart.
constexpr double kTapGap = 2 * kFrame;
// The countdown before the release, played by every run.
constexpr double kCountdownSeconds = 2.5;

using Clock = std::chrono::steady_clock;

double SnapToFrame(double seconds) {
  return std::round(seconds / kFrame) * kFrame;
}

struct Candidate {
  Taps taps;
  PlayOutcome outcome;  // of its worst start phase played so far
  int phasesPlayed = 0;

  bool Solved() const { return outcome.goal && outcome.deaths == 0; }
  // When it goes wrong: the death, the panel left waiting, or the last moment it still got
  // closer to the goal.
  double FailSeconds() const {
    if (outcome.firstDeathSeconds >= 0) return outcome.firstDeathSeconds;
    if (outcome.frozenSeconds >= 0) return outcome.frozenSeconds;
    return outcome.bestDistanceSeconds;
  }
};

// Solved runs first (fewest taps, then fastest), then the closest to the goal, then the fewest
// taps.
bool Better(const Candidate& a, const Candidate& b) {
  if (a.Solved() != b.Solved()) return a.Solved();
  if (a.Solved()) {
    if (a.taps.size() != b.taps.size()) return a.taps.size() < b.taps.size();
    return a.outcome.timeMs < b.outcome.timeMs;
  }
  const double da = std::round(a.outcome.bestDistance * 100);
  const double db = std::round(b.outcome.bestDistance * 100);
  if (da != db) return da < db;
  if (a.FailSeconds() != b.FailSeconds()) return a.FailSeconds() > b.FailSeconds();
  return a.taps.size() < b.taps.size();
}

class Search {
 public:
  Search(const TapSearchOptions& options_, GoalDistanceField field_, double startDistance)
      : options(options_), field(std::move(field_)), started(Clock::now()) {
    result.startDistance = startDistance;
  }

  TapSearchResult Run();

 private:
  // Plays the first start phase only, or every one; Complete plays the ones still missing.
  Candidate Evaluate(Taps taps, bool everyPhase);
  void Complete(Candidate& candidate) { Complete({&candidate}, Phases()); }
  void Complete(const std::vector<Candidate*>& candidates, int upTo);
  int Phases() const { return std::max(options.phases, 1); }
  bool IsComplete(const Candidate& candidate) const { return candidate.phasesPlayed >= Phases(); }
  std::vector<Candidate> Expand(const Candidate& parent);
  bool Unseen(const Candidate& candidate);
  std::vector<Candidate> TakeBest();
  Candidate Thin(Candidate solved);
  bool OutOfTime() const { return Elapsed() >= options.budgetSeconds; }
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started).count(); }
  void Report(const std::string& line) const {
    if (options.progress) options.progress(line);
  }

  const TapSearchOptions& options;
  GoalDistanceField field;
  Clock::time_point started;
  TapSearchResult result;
  std::optional<Candidate> best;
  std::vector<Candidate> open;
  std::set<std::pair<long long, long long>> seen;
};

Candidate Search::Evaluate(Taps taps, bool everyPhase) {
  Candidate candidate{std::move(taps), {}, 0};
  Complete({&candidate}, everyPhase ? Phases() : 1);
  return candidate;
}

// The first phase of every candidate that has none is played first, the others after it: a phase
// that gets further than a failed one cannot be the worst, so once the first has failed the
// others are played no longer than it lasted. Each round is one batch over the workers.
void Search::Complete(const std::vector<Candidate*>& candidates, int upTo) {
  struct Trial {
    Candidate* candidate;
    int phase;
    double maxSeconds;
  };
  for (bool firstPhases : {true, false}) {
    std::vector<Trial> trials;
    for (Candidate* candidate : candidates) {
      const int from = candidate->phasesPlayed;
      if (firstPhases != (from == 0)) continue;
      const int to = firstPhases ? std::min(upTo, 1) : upTo;
      double maxSeconds = options.maxLevelSeconds;
      if (from > 0 && !candidate->Solved()) {
        maxSeconds = std::min(maxSeconds, candidate->outcome.endSeconds);
      }
      for (int phase = from; phase < to; ++phase) trials.push_back({candidate, phase, maxSeconds});
    }
    if (trials.empty()) continue;
    const auto outcomes = PlayForked(int(trials.size()), options.workers, [&](int index) {
      if (OutOfTime()) return std::optional<PlayOutcome>();
      const Trial& trial = trials[std::size_t(index)];
      PlayLimits limits;
      limits.maxSeconds = trial.maxSeconds;
      limits.stopAtFirstDeath = true;
      limits.stallSeconds = options.stallSeconds;
      LevelSession::Options run;
      run.level = options.level;
      run.mode = options.mode;
      run.base = options.base;
      run.taps = trial.candidate->taps;
      run.idleFrames = trial.phase;
      LevelSession session(run);
      return std::optional<PlayOutcome>(Play(session, limits, std::cref(field)));
    });
    // Each candidate takes its phases in order, up to one that time ran out before.
    for (std::size_t i = 0; i < trials.size(); ++i) {
      Candidate& candidate = *trials[i].candidate;
      if (!outcomes[i] || candidate.phasesPlayed != trials[i].phase) continue;
      const PlayOutcome& played = *outcomes[i];
      ++result.runs;
      result.playedSeconds += played.endSeconds + kCountdownSeconds;
      const Candidate trial{candidate.taps, played, 0};
      if (candidate.phasesPlayed == 0 || Better(candidate, trial)) candidate.outcome = played;
      ++candidate.phasesPlayed;
    }
  }
  for (Candidate* candidate : candidates) {
    if (IsComplete(*candidate) && (!best || Better(*candidate, *best))) best = *candidate;
  }
}

std::vector<Candidate> Search::Expand(const Candidate& parent) {
  const double fail = parent.FailSeconds();
  const double afterLast = parent.taps.empty() ? 0 : parent.taps.back().second + kTapGap;
  const double first = SnapToFrame(std::max(afterLast, fail - options.window));
  std::vector<double> moments;
  if (parent.outcome.frozenSeconds >= 0) {
    // A panel waits for a tap at the moment it froze the game. Another start phase enters its
    // area a frame later or earlier; a tap in the later of the two frames is played at once in
    // both, so that one comes first.
    const double frozen = SnapToFrame(parent.outcome.frozenSeconds);
    for (double down : {frozen + kFrame, frozen}) {
      if (down >= afterLast - 1e-9) moments.push_back(down);
    }
  }
  const std::size_t frozenMoments = moments.size();
  const double fine = fail - options.fineWindow;
  for (double down = first; down <= fail + 1e-9;
       down = SnapToFrame(down + (down >= fine - 1e-9 ? kFrame : options.tapStep))) {
    const auto same = [down](double other) { return std::fabs(down - other) < 1e-9; };
    if (std::none_of(moments.begin(), moments.begin() + std::ptrdiff_t(frozenMoments), same)) {
      moments.push_back(down);
    }
  }
  std::vector<Candidate> children;
  for (double down : moments) {
    for (double hold : options.holds) {
      Taps taps = parent.taps;
      taps.emplace_back(down, SnapToFrame(down + hold));
      children.push_back({std::move(taps), {}, 0});
    }
  }
  std::vector<Candidate*> all;
  for (Candidate& child : children) all.push_back(&child);
  Complete(all, 1);
  // In the order they were tried, up to the first that finishes from every phase, as far as time
  // allowed.
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].phasesPlayed == 0) {
      children.resize(i);
      break;
    }
    if (!children[i].Solved()) continue;
    Complete(children[i]);
    if (children[i].Solved()) {
      children.resize(i + 1);
      break;
    }
  }
  return children;
}

// Two tap lists whose runs end the same way are one choice; only the first one found is kept.
bool Search::Unseen(const Candidate& candidate) {
  const std::pair<long long, long long> ending{std::llround(candidate.outcome.bestDistance * 100),
                                               std::llround(candidate.FailSeconds() * 60)};
  return seen.insert(ending).second;
}

// The best candidates not yet grown. Taking them from everything found so far, not only from
// the last stage's children, lets the search back out of a dead end.
std::vector<Candidate> Search::TakeBest() {
  // A candidate ranks by its first phase until it comes near the top; only then are its other
  // phases played, which may sink it. Most candidates are never played more than once.
  const std::size_t count = std::min(open.size(), std::size_t(options.beamWidth));
  for (bool changed = true; changed && !OutOfTime();) {
    std::sort(open.begin(), open.end(), Better);
    changed = false;
    std::vector<Candidate*> incomplete;
    for (std::size_t i = 0; i < count; ++i) {
      if (!IsComplete(open[i])) incomplete.push_back(&open[i]);
    }
    if (incomplete.empty()) break;
    Complete(incomplete, Phases());
    changed = true;
  }
  std::vector<Candidate> taken(std::make_move_iterator(open.begin()),
                               std::make_move_iterator(open.begin() + std::ptrdiff_t(count)));
  open.erase(open.begin(), open.begin() + std::ptrdiff_t(count));
  return taken;
}

Candidate Search::Thin(Candidate solved) {
  for (std::size_t i = solved.taps.size(); i-- > 0;) {
    if (OutOfTime()) break;
    Taps fewer = solved.taps;
    fewer.erase(fewer.begin() + std::ptrdiff_t(i));
    Candidate trial = Evaluate(std::move(fewer), true);
    if (trial.Solved()) solved = std::move(trial);
  }
  return solved;
}

TapSearchResult Search::Run() {
  Candidate first = Evaluate({}, true);
  if (!first.outcome.started) {
    result.error = "the level did not start: run `pebbletreks --headless --level " + options.level +
                   "` to see its errors";
    return result;
  }
  Unseen(first);
  open.push_back(std::move(first));
  if (!options.seed.empty()) {
    // The seed's taps up to shortly before it goes wrong, and the search carries on from there.
    const Candidate whole = Evaluate(options.seed, true);
    Taps kept;
    for (const auto& tap : options.seed) {
      if (whole.Solved() || tap.second < whole.FailSeconds() - options.window) kept.push_back(tap);
    }
    Candidate start = kept.size() == options.seed.size() ? whole : Evaluate(std::move(kept), true);
    Report("seed: " + std::to_string(start.taps.size()) + " of " +
           std::to_string(options.seed.size()) + " taps kept");
    if (Unseen(start)) open.push_back(std::move(start));
  }
  for (int stage = 1; !best->Solved() && !open.empty() && !OutOfTime(); ++stage) {
    for (const Candidate& parent : TakeBest()) {
      if (int(parent.taps.size()) >= kMaxTaps) continue;
      for (Candidate& child : Expand(parent)) {
        if (Unseen(child)) open.push_back(std::move(child));
      }
      if (best->Solved()) break;
    }
    char line[120];
    std::snprintf(line, sizeof line, " with %zu taps (%d runs, %.0f s)", best->taps.size(),
                  result.runs, Elapsed());
    Report("stage " + std::to_string(stage) + ": best " +
           DescribeAttempt(best->outcome, result.startDistance) + line);
  }
  if (best->Solved()) best = Thin(*best);
  result.solved = best->Solved();
  result.taps = best->taps;
  result.outcome = best->outcome;
  if (!result.solved) {
    result.error = OutOfTime() ? "no way to the goal found within the budget: give it more "
                                 "--budget-seconds, or check the level can be finished"
                               : "every tap tried ends in a death: check the level can be "
                                 "finished";
  }
  return result;
}

}  // namespace

std::string DescribeAttempt(const PlayOutcome& outcome, double startDistance) {
  if (outcome.goal && outcome.deaths == 0) {
    char line[80];
    std::snprintf(line, sizeof line, "reached the goal in %.2f s", outcome.timeMs / 1000.0);
    return line;
  }
  const double share =
      startDistance > 0 ? std::clamp(1 - outcome.bestDistance / startDistance, 0.0, 1.0) : 0;
  char line[200];
  int length = std::snprintf(
      line, sizeof line, "reached x %.1f y %.1f, %.0f%% of the way to the goal, at %.2f s",
      outcome.furthest.x, outcome.furthest.y, share * 100, outcome.bestDistanceSeconds);
  const std::size_t used = std::size_t(std::clamp(length, 0, int(sizeof line) - 1));
  if (outcome.firstDeathSeconds >= 0) {
    std::snprintf(line + used, sizeof line - used, ", then died at x %.1f y %.1f at %.2f s",
                  outcome.deathPosition.x, outcome.deathPosition.y, outcome.firstDeathSeconds);
  } else if (outcome.frozenSeconds >= 0) {
    std::snprintf(line + used, sizeof line - used,
                  ", then a tutorial panel waited for a tap at %.2f s", outcome.frozenSeconds);
  } else {
    std::snprintf(line + used, sizeof line - used, ", then came no closer until %.2f s",
                  outcome.endSeconds);
  }
  return line;
}

std::vector<PhaseOutcome> PlayEveryPhase(const std::string& level, const std::string& mode,
                                         const Taps& taps, int phases,
                                         const std::string& tracePrefix, const std::string& base) {
  std::vector<PhaseOutcome> outcomes;
  for (int phase = 0; phase < phases; ++phase) {
    LevelSession::Options run;
    run.level = level;
    run.mode = mode;
    run.base = base;
    run.taps = taps;
    run.idleFrames = phase;
    if (!tracePrefix.empty())
      run.traceFile = tracePrefix + ".phase" + std::to_string(phase) + ".jsonl";
    LevelSession session(run);
    outcomes.push_back({phase, Play(session, {}, {})});
  }
  return outcomes;
}

TapSearchResult SearchTaps(const TapSearchOptions& options) {
  const auto started = Clock::now();
  TapSearchResult failed;
  std::string error;
  const std::filesystem::path file = LevelMapFile(options.level, error);
  if (file.empty()) {
    failed.error = error;
    return failed;
  }
  const game::LevelMapLoader loader(AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(file);
  if (!loaded.ok()) {
    failed.error = loaded.ErrorText();
    return failed;
  }
  std::optional<GoalDistanceField> field = GoalDistanceField::Build(*loaded.map, options.mode);
  if (!field) {
    failed.error = loader.DisplayName(file) + " has no Goal object: add one to the objects layer";
    return failed;
  }
  const game::MapObject* spawn = loaded.map->FindObject("Spawn");
  const double startDistance = spawn ? (*field)(spawn->Center()) : 0;
  TapSearchResult result = Search(options, std::move(*field), startDistance).Run();
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  return result;
}

}  // namespace level_tools
