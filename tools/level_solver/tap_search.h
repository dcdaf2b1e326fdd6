#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/level_solver/level_play.h"

namespace level_tools {

using Taps = std::vector<std::pair<double, double>>;

struct TapSearchOptions {
  std::string level;  // a level key or a map file
  std::string mode = "easy";
  std::string base;            // the character base played (LevelSession::Options::base)
  double budgetSeconds = 120;  // wall-clock seconds for the whole search
  double tapStep = 0.05;       // seconds between the tap moments tried
  // Shortly before the failure every frame is tried: a jump off an edge or over a saw may work
  // from one frame only.
  double fineWindow = 0.5;
  // How long the finger stays down: a tap of one frame, a short hop, a middle and a full jump.
  std::vector<double> holds = {1.0 / 60, 2.0 / 60, 0.05, 0.2, 0.6};
  // Tap moments tried before the moment a candidate fails (dies or stops getting closer).
  double window = 2;
  int beamWidth = 3;
  double maxLevelSeconds = 100;  // a run longer than this counts as a failure
  double stallSeconds = 4;
  // A candidate counts only if every start phase (LevelSession::Options::idleFrames 0..phases-1)
  // reaches the goal; ranked by its worst phase.
  int phases = LevelSession::kStartPhases;
  // Taps to start from (a replay that no longer finishes the level): the search keeps the ones
  // before its first failure and looks for the rest.
  Taps seed;
  // Processes playing candidates side by side; the search finds the same taps with any number,
  // only sooner.
  int workers = 1;
  std::function<void(const std::string&)> progress;  // one line per search stage
};

struct TapSearchResult {
  bool solved = false;
  std::string error;
  // The solution, or without one the attempt that got furthest.
  Taps taps;
  PlayOutcome outcome;  // of its worst start phase
  // The way from the spawn point to the goal, by the search's measure (see GoalDistanceField).
  double startDistance = 0;
  int runs = 0;              // levels played
  double playedSeconds = 0;  // game seconds played, countdowns included
  double wallSeconds = 0;
};

// One phase's play of `taps`.
struct PhaseOutcome {
  int idleFrames = 0;
  PlayOutcome outcome;
};

// How far an attempt got, for a person: "reached x 41.2 y 6.0, 62% of the way to the goal, at
// 18.68 s, then died at x 41.5 y 3.0".
std::string DescribeAttempt(const PlayOutcome& outcome, double startDistance);

// Plays `taps` once for each start phase, as the level checker plays a replay; with a trace
// prefix each phase writes its trace to <prefix>.phase<N>.jsonl.
std::vector<PhaseOutcome> PlayEveryPhase(const std::string& level, const std::string& mode,
                                         const Taps& taps, int phases = LevelSession::kStartPhases,
                                         const std::string& tracePrefix = {},
                                         const std::string& base = {});

// Searches tap times that take the character to the goal without a death: best first over tap
// lists, each grown by one tap placed shortly before the moment it fails, ranked by how close it
// got to the goal. Every candidate replays the level from the start, since a running level cannot
// be copied. A found list is then thinned: taps the run does without are dropped.
TapSearchResult SearchTaps(const TapSearchOptions& options);

}  // namespace level_tools
