#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Scripted taps of one run: each tap is the game time in seconds (from the run's origin) at
// which the finger goes down and at which it goes up again.
struct Replay {
  int version = 1;
  std::string level;
  std::string mode = "easy";
  std::vector<std::pair<double, double>> taps;
};

struct ReplayReadResult {
  bool ok = false;
  Replay replay;
  std::string error;  // names the file and what is wrong with it
};

// Beyond these a file is no recording of play (a level's replay holds a few dozen taps; these
// allow a tap every tenth of a second for almost three hours) and is refused before it is
// played: a flood of taps would only stall the frames that play them.
constexpr std::size_t MaxReplayTaps = 100000;
constexpr std::size_t MaxReplayFileBytes = 8u * 1024u * 1024u;

// Reads {"version":1,"level":"W1R1L1","mode":"easy","taps":[[0.50,0.62],...]}. Members it does
// not know are ignored; taps must be pairs of numbers with up not before down. A file must be a
// regular file of at most MaxReplayFileBytes holding at most MaxReplayTaps taps.
ReplayReadResult ReadReplay(const std::string& path);
ReplayReadResult ParseReplay(const std::string& text, const std::string& sourceName);
// Returns an empty string on success, else the reason.
std::string WriteReplay(const std::string& path, const Replay& replay);
std::string ReplayToJson(const Replay& replay);

}  // namespace engine
