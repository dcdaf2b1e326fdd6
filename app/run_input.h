#pragma once

#include <string>

#include "app/command_line.h"

namespace app {

// What is wrong with the files a command line names, found before anything plays: the replay
// must read and every file the run writes needs a folder to go into. Empty when all is well.
std::string RunInputProblem(const CommandLine& commandLine);

// What is wrong with --level: it must be a key of the game's catalogue or a map file, and its map
// must load. Empty when it can be played.
std::string LevelInputProblem(const std::string& level);

}  // namespace app
