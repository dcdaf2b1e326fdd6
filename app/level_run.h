#pragma once

#include <string>

#include "app/command_line.h"

namespace app {

// A run that starts straight in a level (--level W1R1L1 or --level path/to/map.tmj) instead of
// at the launch: sets the catalogue's position and the mode, and loads the background scene and
// the level's world scene.
bool StartInLevel(const CommandLine& commandLine, std::string& error);

// The JSON line a headless run prints when it ends.
std::string RunSummary(const CommandLine& commandLine, int coinsAtStart);

// Whether the level's goal has been reached in this run.
bool GoalReached();

}  // namespace app
