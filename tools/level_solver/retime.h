#pragma once

#include <string>

#include "tools/level_solver/tap_search.h"

namespace level_tools {

// Moves the taps of a replay made with the first base onto another base. A base that lands
// faster, dashes on a tap in the air or hangs on walls reaches each take-off at another time,
// but the level asks for the same take-offs: each jump is pressed where the first base's run
// left the ground (its column and running direction) and released as long after it as there,
// timed by the other base's own run. A tap that made no jump (a tutorial's, a trapdoor's) falls
// where the first base pressed it. The result is a start for the search where it still fails.
struct RetimeResult {
  Taps taps;
  std::string error;  // empty on success
};
RetimeResult RetimeForBase(const std::string& level, const std::string& mode, const Taps& taps,
                           const std::string& base);

}  // namespace level_tools
