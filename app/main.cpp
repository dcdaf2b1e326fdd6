/*
 * Parses the arguments and starts the game, unless they are unusable (usage on stderr, exit code
 * 2) or ask for help (usage on stdout, exit code 0).
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.commandLine) {
    std::fprintf(stderr, "pebbletreks: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.commandLine->help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  return app::RunGame(*parsed.commandLine);
}
