#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/level_solver/level_play.h"

namespace game {
struct LevelMap;
}  // namespace game

namespace level_tools {

// The game's physics step: the character reads the finger once a step, so a tap moves by steps.
constexpr double kStepSeconds = 0.02;

// Whether the map has layers or objects that exist in hard mode only.
bool HasHardVariant(const game::LevelMap& map);
// "easy", and "hard" where the map has a hard variant; empty (and `error` set) for a map that
// does not load.
std::vector<std::string> LevelModes(const std::filesystem::path& map, std::string& error);

// How far the character climbed over a run: its highest height less its lowest.
double Rise(const PlayOutcome& outcome);

// The shape a world's levels must have, counted over the replays of one mode: at least half the
// levels turn at walls kCurveTurns times or more, and kCurveClimbs of them (all, in a mode with
// fewer levels) rise kCurveRise units or more.
constexpr int kCurveTurns = 3;
constexpr double kCurveRise = 20;
constexpr int kCurveClimbs = 3;

struct CurveCount {
  int levels = 0;
  int turning = 0;  // levels with kCurveTurns wall turns or more
  int rising = 0;   // levels that rise kCurveRise or more
  void Count(const PlayOutcome& outcome);
  bool Met() const;
  // "6 of 10 levels turn at walls 3 times or more, 2 rise 20 units or more".
  std::string Describe() const;
};

// The tap windows of one replay: how many steps each tap can move earlier and later with the run
// still reaching the goal without a death, the other taps kept where they are.
struct TapWindow {
  double press = 0;
  // The tap that closes a tutorial panel: it falls while the game stands still, so moving it
  // says nothing of the level.
  bool panel = false;
  int earlier = 0;
  int later = 0;
  // Where the search stopped at its limit (the furthest it looks, or the next tap) rather than
  // at a failure: the window is at least this wide.
  bool earlierAtLimit = false;
  bool laterAtLimit = false;
  // The span the tap may fall in: one step for a tap that works from one step only.
  int Ms() const;
};

struct TapWindows {
  // Of the map and the taps measured: figures of another map or replay are stale.
  std::uint64_t fingerprint = 0;
  std::vector<TapWindow> taps;
  // Over the taps that are not panels; -1 without any.
  int MinMs() const;
  int MedianMs() const;
};

std::uint64_t ReplayFingerprint(const std::filesystem::path& map,
                                const std::vector<std::pair<double, double>>& taps);
// Where a replay's measured windows are kept: <map folder>/tap_windows/<stem>.<mode>.json.
std::filesystem::path TapWindowsFile(const std::filesystem::path& map, const std::string& stem,
                                     const std::string& mode);
std::string WriteTapWindows(const std::filesystem::path& file, const TapWindows& windows);
// Nothing (and `error` set) when the file is missing or unreadable.
std::optional<TapWindows> ReadTapWindows(const std::filesystem::path& file, std::string& error);

// The level's difficulty as the checker and the level table print it: the committed windows of
// the replay, when they are of this map and these taps.
struct Difficulty {
  enum class State { measured, missing, stale } state = State::missing;
  int minMs = -1;
  int medianMs = -1;
  // "tightest tap window 40 ms, median 120 ms", or why there is no figure and how to make one.
  std::string Describe(const std::string& level, const std::string& mode) const;
};
Difficulty ReadDifficulty(const std::filesystem::path& map, const std::string& stem,
                          const std::string& mode,
                          const std::vector<std::pair<double, double>>& taps);

}  // namespace level_tools
