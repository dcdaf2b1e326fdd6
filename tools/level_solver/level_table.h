#pragma once

#include <string>
#include <vector>

#include "tools/level_solver/tap_windows.h"

namespace level_tools {

// Plays each job's replay once (in up to `workers` processes) and writes the Markdown table of
// their figures into `table`: time, wall turns, lowest and highest height, rise and the
// committed tap windows, a row per level and mode, then each world's count against the curve.
void MakeLevelTable(const std::vector<TapWindowJob>& jobs, int workers, std::string& table);

}  // namespace level_tools
