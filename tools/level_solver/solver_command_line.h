#pragma once

#include <optional>
#include <string>
#include <vector>

namespace level_tools {

struct SolverCommandLine {
  std::string level;           // --level W1R1L1|MAP.tmj
  std::string mode = "easy";   // --mode easy|hard
  bool modeGiven = false;      // --mode was given: the commands over every mode keep to it
  std::string base;            // --base NAME: the character base played; empty: the first
  std::string outFile;         // --out FILE; empty: the level's replays folder
  double budgetSeconds = 120;  // --budget-seconds S
  std::string contactSheet;    // --contact-sheet OUT.png
  std::string tiledProject;    // --tiled-project ASSETS: write the Tiled project files there
  int phases = 6;              // --phases N: start phases every candidate must finish
  std::string seedFile;        // --seed REPLAY: start the search from these taps
  std::string retimeFile;      // --retime REPLAY: start from the first base's taps, moved to --base
  std::string verifyFile;      // --verify REPLAY: play it at every start phase, search nothing
  std::string tracePrefix;     // --trace PREFIX: with --verify, each phase's trace
  int jobs = 0;                // --jobs N: levels played side by side; 0: one per processor
  // --tap-windows: measure how far each tap of the replays can move (every level and mode, or
  // --level's modes, or --level and --mode) and write the figures beside them
  bool tapWindows = false;
  bool staleOnly = false;   // --stale: with --tap-windows, only the missing or stale figures
  bool levelTable = false;  // --level-table: print every level's figures as a Markdown table
  bool help = false;
};

struct SolverParseResult {
  std::optional<SolverCommandLine> commandLine;
  std::string error;
};

SolverParseResult ParseSolverCommandLine(const std::vector<std::string>& args);
std::string SolverUsageText();

// Where the level checker looks for a level's replay: <map folder>/replays/<key>.<mode>.json,
// with the map's file name standing in for the key of a map given by path. A base other than
// the first has its own replay beside it, <key>.<mode>.<base>.json, where its play differs.
std::string DefaultReplayPath(const std::string& level, const std::string& mode, std::string& error,
                              const std::string& base = {});
// The file name of a replay: "<stem>.<mode>.json", or "<stem>.<mode>.<base>.json" for a base
// other than the first.
std::string ReplayFileName(const std::string& stem, const std::string& mode,
                           const std::string& base = {});

}  // namespace level_tools
