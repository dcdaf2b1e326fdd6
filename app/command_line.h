#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string dataDir;         // --data-dir; empty: the user's data folder
  std::string cloudFile;       // --cloud FILE; empty: cloud.json in the data folder, if any
  bool headless = false;       // --headless
  std::string level;           // --level W1R1L1
  std::string mode = "easy";   // --mode easy|hard
  std::string replayFile;      // --replay FILE
  std::string recordFile;      // --record FILE
  std::string traceFile;       // --trace FILE
  std::optional<double> seconds;     // --seconds S
  std::optional<long long> frames;   // --frames N
  int fps = 60;                      // --fps N: frames per second of a headless run
  std::string screenshotFile;  // --screenshot FILE.png
  std::string audioOutFile;    // --audio-out FILE.wav (headless: the mix of the run)
  std::string buy;             // --buy PRODUCT: a test purchase, confirmed (headless only)
  bool debug = false;          // --debug
  bool verbose = false;        // --verbose: plain log lines too, not only warnings and errors
  bool help = false;           // --help
};

struct ParseResult {
  std::optional<CommandLine> commandLine;
  std::string error;  // set when commandLine is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
