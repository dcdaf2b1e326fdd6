/*
 * Turns the program's arguments into a CommandLine, or into an error text for the first one that
 * cannot be used. A table maps each option that takes a value to a setter, which stores the value
 * and returns an empty string, or returns a complaint and stores nothing. One loop walks the
 * arguments, setting plain flags itself and passing the other options to the table. A rule that
 * spans two options is checked after the loop, so their order does not matter.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

namespace app {
namespace {

// The text counts as a number only if strtod reads it to its end: "1.5" passes, "1.5s" does not.
// Empty text needs its own test, since there the end is reached without reading anything. The last
// comparison refuses NaN as well as negative numbers.
bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out >= 0;
}

// from_chars reports overflow through ec and stops at the first character that does not fit, so
// "60x" and "1.5" leave the pointer short of the end and fail. Zero passes.
bool ParseCount(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

// A frame never advances the game by more than a third of a second, so fewer frames than three
// a second would slow the game down; more than a thousand is no screen's.
constexpr long long kFewestFps = 3;
constexpr long long kMostFps = 1000;

}  // namespace

// The parser does not read this text, so a new option has to be added both here and in
// ParseCommandLine.
std::string UsageText() {
  return "usage: pebbletreks [options]\n"
         "  --data-dir DIR        folder for the save file and preferences\n"
         "  --cloud FILE          cloud save settings (default: cloud.json in the data folder)\n"
         "  --headless            no window; frames advance by exact steps\n"
         "  --level W1R1L1|MAP    start in that level, or in a Tiled map file (.tmj)\n"
         "  --mode easy|hard      play mode for --level\n"
         "  --replay FILE         play the taps of a replay file\n"
         "  --record FILE         write the taps of this run as a replay file\n"
         "  --trace FILE          one JSON line per fixed step with the character's state\n"
         "  --seconds S           stop after S seconds of real time\n"
         "  --frames N            stop after N frames\n"
         "  --fps N               frames per second of a headless run (default 60)\n"
         "  --screenshot FILE.png write the last rendered frame\n"
         "  --audio-out FILE.wav  write the sound of a headless run\n"
         "  --buy PRODUCT         with --headless: buy a product of purchases/products.json\n"
         "                        at the start, as if its test purchase card were confirmed\n"
         "  --debug               show the debug menu (and the plain log lines)\n"
         "  --verbose             print the plain log lines, not only warnings and errors\n"
         "  --help                this text\n";
}

// --help only sets a flag here, so an unusable argument beside it still produces the error instead
// of the help.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  using Setter = std::function<std::string(const std::string&)>;
  // The setters hold a reference to cl, so the table is built anew for each call and must not
  // become static.
  const std::map<std::string, Setter> withValue = {
      {"--data-dir", [&](const std::string& v) { cl.dataDir = v; return std::string(); }},
      {"--cloud", [&](const std::string& v) { cl.cloudFile = v; return std::string(); }},
      {"--level",
       [&](const std::string& v) {
         // No number may start with zero: W1R10L2 fits, W0R1L1 and W01R1L1 do not.
         static const std::regex key("W[1-9][0-9]*R[1-9][0-9]*L[1-9][0-9]*");
         // The size test comes first because size() - 4 would wrap around for shorter text; it
         // also refuses a bare ".tmj".
         const bool isMap = v.size() > 4 && v.substr(v.size() - 4) == ".tmj";
         if (!std::regex_match(v, key) && !isMap) {
           return "--level wants a level key like W1R1L1 or a map file ending in .tmj, not '" + v + "'";
         }
         cl.level = v;
         return std::string();
       }},
      {"--mode",
       [&](const std::string& v) {
         if (v != "easy" && v != "hard") return "--mode is easy or hard, not '" + v + "'";
         cl.mode = v;
         return std::string();
       }},
      {"--replay", [&](const std::string& v) { cl.replayFile = v; return std::string(); }},
      {"--record", [&](const std::string& v) { cl.recordFile = v; return std::string(); }},
      {"--trace", [&](const std::string& v) { cl.traceFile = v; return std::string(); }},
      {"--screenshot", [&](const std::string& v) { cl.screenshotFile = v; return std::string(); }},
      {"--audio-out", [&](const std::string& v) { cl.audioOutFile = v; return std::string(); }},
      {"--buy", [&](const std::string& v) { cl.buy = v; return std::string(); }},
      {"--seconds",
       [&](const std::string& v) {
         double s = 0;
         if (!ParseNumber(v, s)) return "--seconds wants a number of seconds, not '" + v + "'";
         cl.seconds = s;
         return std::string();
       }},
      {"--fps",
       [&](const std::string& v) {
         long long n = 0;
         // Both limits are allowed: 3 and 1000 pass, 2 and 1001 do not. The range also rules out
         // zero, by which RunFrames would divide, and lets the value fit an int.
         if (!ParseCount(v, n) || n < kFewestFps || n > kMostFps) {
           return "--fps wants a whole number from " + std::to_string(kFewestFps) + " to " +
                  std::to_string(kMostFps) + ", not '" + v + "'";
         }
         cl.fps = static_cast<int>(n);
         return std::string();
       }},
      {"--frames",
       [&](const std::string& v) {
         long long n = 0;
         if (!ParseCount(v, n)) return "--frames wants a whole number, not '" + v + "'";
         cl.frames = n;
         return std::string();
       }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--debug") {
      cl.debug = true;
    } else if (arg == "--verbose") {
      cl.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (auto it = withValue.find(arg); it != withValue.end()) {
      // Whatever follows is taken as the value, even with leading dashes: "--trace --debug" names
      // a trace file and sets no debug flag.
      if (i + 1 >= args.size()) return {std::nullopt, arg + " needs a value"};
      // The increment steps over the value, so the loop does not read it as an option. If an
      // option is repeated, the last value stays.
      std::string error = it->second(args[++i]);
      if (!error.empty()) return {std::nullopt, error};
    } else {
      return {std::nullopt, "unknown option '" + arg + "'"};
    }
  }
  // A window has a player to buy in the shop; a scripted run has no one to confirm the card.
  if (!cl.buy.empty() && !cl.headless) return {std::nullopt, "--buy goes with --headless"};
  return {cl, {}};
}

}  // namespace app
