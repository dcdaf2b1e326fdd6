#pragma once

#include "app/command_line.h"

namespace app {

// Runs the game as the command line says; returns the process exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace app
