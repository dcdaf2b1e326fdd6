#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tools/level_solver/level_play.h"

namespace level_tools {

// One play of a batch: its outcome, or nothing once the search has run out of time (the worker
// playing it stops there).
using BatchPlay = std::function<std::optional<PlayOutcome>(int index)>;

// Plays `count` independent plays spread over up to `workers` processes forked from this one and
// returns their outcomes by index. Processes, not threads: a level session keeps the engine and
// the game in statics, so a process plays one level at a time. The outcome of a play does not
// depend on the process that plays it, so the batch ends as it would played in order, except that
// plays after a missing one may have been played. A worker that cannot be started or that dies
// leaves its plays to this process.
std::vector<std::optional<PlayOutcome>> PlayForked(int count, int workers, const BatchPlay& play);

// The processors this process may run on.
int AvailableProcessors();

}  // namespace level_tools
