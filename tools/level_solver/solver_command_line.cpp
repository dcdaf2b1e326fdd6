/*
 * Turns the solver's arguments into one checked set of options and works out where a level's
 * replay lives. A loop reads each argument and checks its value by itself; rules between options
 * are tested only after the loop, so the order on the command line does not matter. The first
 * problem found ends the parse with a message and no options. The path function builds on the file
 * name function, which the tap window code uses too, so both arrive at the same name for a replay.
 */
#include "tools/level_solver/solver_command_line.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "game/player/player_catalogue.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace level_tools {

// The limits and defaults in this text are copies: the parser holds the limit of 6 phases, and
// SolverCommandLine holds the default 120 seconds and 6 phases. Changing one there needs the same
// change here.
std::string SolverUsageText() {
  return "usage: pebbletreks_solver --level W1R1L1|MAP.tmj [--mode easy|hard] [--out FILE]\n"
         "                          [--budget-seconds S] [--phases N] [--seed REPLAY] [--jobs N]\n"
         "                          [--base NAME [--retime REPLAY]]\n"
         "       pebbletreks_solver --level W1R1L1|MAP.tmj [--mode easy|hard] [--base NAME] "
         "--verify REPLAY\n"
         "                          [--trace PREFIX]\n"
         "       pebbletreks_solver --tap-windows [--stale] [--level W1R1L1|MAP.tmj "
         "[--mode easy|hard]]\n"
         "                          [--jobs N]\n"
         "       pebbletreks_solver --level-table [--jobs N]\n"
         "       pebbletreks_solver --contact-sheet OUT.png\n"
         "       pebbletreks_solver --tiled-project ASSETS\n"
         "  --level            the level to solve: a key of the manifest or a Tiled map file\n"
         "  --mode             easy (default) or hard\n"
         "  --base             the character base played: runner (default), dasher, icer or\n"
         "                     slider; a base other than runner writes <key>.<mode>.<base>.json\n"
         "  --out              replay file to write; default <map "
         "folder>/replays/<key>.<mode>.json\n"
         "  --budget-seconds   wall-clock seconds the search may take (default 120)\n"
         "  --phases           start phases (1 to 6) every tap list must finish: a level played\n"
         "                     after others is released at any of the 6 places between two\n"
         "                     physics steps (default 6)\n"
         "  --seed             a replay to start from: its taps before it first fails are kept\n"
         "  --retime           with --base: the first base's replay to start from, each jump\n"
         "                     moved to where that base took off, timed by this base's run\n"
         "  --jobs             levels played side by side (default: one per processor this\n"
         "                     process may use); the taps found are the same with any number\n"
         "  --verify           play a replay at each start phase and print how each one ends\n"
         "  --trace            with --verify: write each phase's trace to PREFIX.phase<N>.jsonl\n"
         "  --tap-windows      measure how many physics steps each tap of a replay can move\n"
         "                     earlier and later with the run still reaching the goal, and\n"
         "                     write <map folder>/tap_windows/<key>.<mode>.json (every level\n"
         "                     and mode without --level)\n"
         "  --stale            with --tap-windows: only the replays whose figures are missing\n"
         "                     or were measured on another map or other taps\n"
         "  --level-table      play every level's replays once and print their time, wall\n"
         "                     turns, height and tap windows as a Markdown table\n"
         "  --contact-sheet    draw every level of the manifest into one PNG\n"
         "  --tiled-project    write the Tiled project (the element classes, their settings and\n"
         "                     colours) into the assets folder ASSETS\n";
}

// Success gives the options with an empty error, failure gives no options and the reason. An
// option given twice keeps the later value, since each one overwrites its field.
SolverParseResult ParseSolverCommandLine(const std::vector<std::string>& args) {
  SolverCommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help does not end the loop, so a bad argument after it is still reported. It lifts only the
    // last check, the demand for something to do.
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
      continue;
    }
    // These flags take no value, so they are handled before the next argument is consumed below.
    // The nested conditional picks the field itself, not a copy, and the assignment sets it.
    if (arg == "--tap-windows" || arg == "--stale" || arg == "--level-table") {
      (arg == "--tap-windows" ? cl.tapWindows
       : arg == "--stale"     ? cl.staleOnly
                              : cl.levelTable) = true;
      continue;
    }
    // Whatever passes this test takes a value. A new option with a value has to be listed here as
    // well as handled below, or it is refused as unknown.
    if (arg != "--level" && arg != "--mode" && arg != "--out" && arg != "--budget-seconds" &&
        arg != "--contact-sheet" && arg != "--phases" && arg != "--seed" && arg != "--verify" &&
        arg != "--trace" && arg != "--jobs" && arg != "--tiled-project" && arg != "--base" &&
        arg != "--retime") {
      return {std::nullopt, "unknown option '" + arg + "'"};
    }
    if (i + 1 >= args.size()) return {std::nullopt, arg + " needs a value"};
    // Moving i on keeps the loop from reading the value as an option of its own.
    const std::string& value = args[++i];
    if (arg == "--level") cl.level = value;
    if (arg == "--out") cl.outFile = value;
    if (arg == "--contact-sheet") cl.contactSheet = value;
    if (arg == "--tiled-project") cl.tiledProject = value;
    if (arg == "--seed") cl.seedFile = value;
    if (arg == "--retime") cl.retimeFile = value;
    if (arg == "--verify") cl.verifyFile = value;
    if (arg == "--trace") cl.tracePrefix = value;
    // Both whole-number options share one check, each with its own upper limit. The 0 that jobs
    // starts with cannot be typed, as the smallest number accepted is 1.
    for (auto [name, target, most] :
         {std::tuple{"--phases", &cl.phases, 6}, std::tuple{"--jobs", &cl.jobs, 256}}) {
      if (arg != name) continue;
      char* end = nullptr;
      const long number = std::strtol(value.c_str(), &end, 10);
      // strtol leaves end at the first character it could not use, so 4x stops at the x and is
      // refused. An empty value needs its own test, because end then points at the terminator
      // straight away. A number too big for long comes back as the largest long and fails the
      // upper limit, so the cast to int below loses nothing.
      if (value.empty() || *end != '\0' || number < 1 || number > most) {
        return {std::nullopt, arg + " wants a whole number from 1 to " + std::to_string(most) +
                                  ", not '" + value + "'"};
      }
      *target = int(number);
    }
    if (arg == "--base") {
      const std::vector<std::string> bases = game::PlayerCatalogue::BaseNames();
      if (std::find(bases.begin(), bases.end(), value) == bases.end()) {
        return {std::nullopt, "--base is one of " + BaseList() + ", not '" + value + "'"};
      }
      cl.base = value;
    }
    if (arg == "--mode") {
      if (value != "easy" && value != "hard") {
        return {std::nullopt, "--mode is easy or hard, not '" + value + "'"};
      }
      cl.mode = value;
      // mode holds easy from the start, so only this flag tells a typed --mode easy from no --mode
      // at all.
      cl.modeGiven = true;
    }
    if (arg == "--budget-seconds") {
      char* end = nullptr;
      cl.budgetSeconds = std::strtod(value.c_str(), &end);
      // Written as "not above zero" so that nan, which strtod accepts, is refused too: a
      // comparison with nan is false.
      if (value.empty() || *end != '\0' || !(cl.budgetSeconds > 0)) {
        return {std::nullopt, "--budget-seconds wants a positive number, not '" + value + "'"};
      }
    }
  }
  // --seed and --retime both supply the taps a search starts from, so only one of them may be
  // given.
  if (!cl.retimeFile.empty() && (cl.base.empty() || !cl.seedFile.empty())) {
    return {std::nullopt,
            "--retime moves a replay onto the base named by --base, in place of --seed"};
  }
  if (cl.staleOnly && !cl.tapWindows) {
    return {std::nullopt, "--stale goes with --tap-windows"};
  }
  if (cl.tapWindows && cl.level.empty() && cl.modeGiven) {
    return {std::nullopt,
            "--mode goes with --level: without it every level is measured in "
            "every mode it has"};
  }
  // Options such as --out, --seed or --verify only shape the work on a level, so they do not count
  // as something to do by themselves.
  if (!cl.help && cl.level.empty() && cl.contactSheet.empty() && cl.tiledProject.empty() &&
      !cl.tapWindows && !cl.levelTable) {
    return {std::nullopt,
            "say which level to solve with --level, or ask for --tap-windows, --level-table, "
            "--contact-sheet or --tiled-project"};
  }
  return {cl, {}};
}

std::string ReplayFileName(const std::string& stem, const std::string& mode,
                           const std::string& base) {
  const std::vector<std::string> bases = game::PlayerCatalogue::BaseNames();
  // An empty base and the catalogue's first name mean the same and add nothing to the name: W1R1L1
  // in hard mode gives W1R1L1.hard.json, and a later base called dasher would give
  // W1R1L1.hard.dasher.json. The test for an empty catalogue must come before front(), which needs
  // an element.
  const bool firstBase = base.empty() || (!bases.empty() && base == bases.front());
  return stem + "." + mode + (firstBase ? "" : "." + base) + ".json";
}

std::string DefaultReplayPath(const std::string& level, const std::string& mode, std::string& error,
                              const std::string& base) {
  const std::filesystem::path map = LevelMapFile(level, error);
  // An empty path tells the caller that no map was found; error then holds whatever LevelMapFile
  // put there.
  if (map.empty()) return {};
  // A level that comes back from LevelMapFile unchanged was itself a path. For maps/cave.tmj the
  // name is then cave, and the easy replay is maps/replays/cave.easy.json.
  const bool isMap = map.string() == level;
  const std::string name = isMap ? map.stem().string() : level;
  return (map.parent_path() / "replays" / ReplayFileName(name, mode, base)).string();
}

}  // namespace level_tools
