/*
 * Turns the outcomes of replays into figures for judging levels: the curve a set of levels
 * follows, and how much room each tap leaves the player. Measured tap windows are written to a
 * JSON file beside the map, with a fingerprint of the map's bytes and the replay's taps. When
 * difficulty is read back, that fingerprint is computed afresh, and the figures are used only if
 * the two match.
 */
#include "tools/level_solver/level_figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/content_hash.h"
#include "game/level/level_map_loader.h"
#include "tools/level_solver/level_files.h"

namespace level_tools {

// An OnlyHard layer counts only when it holds something: one with no tiles set, or no objects,
// leaves the map without a hard variant.
bool HasHardVariant(const game::LevelMap& map) {
  for (const auto& layer : map.tileLayers) {
    if (layer.mode != game::LayerMode::OnlyHard) continue;
    for (const auto& cell : layer.cells) {
      if (cell.gid != 0) return true;
    }
  }
  for (const auto& layer : map.objectLayers) {
    if (layer.mode == game::LayerMode::OnlyHard && !layer.objects.empty()) return true;
  }
  return false;
}

std::vector<std::string> LevelModes(const std::filesystem::path& map, std::string& error) {
  const game::LevelMapLoader loader(AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(map);
  if (!loaded.ok()) {
    error = loaded.ErrorText();
    return {};
  }
  if (HasHardVariant(*loaded.map)) return {"easy", "hard"};
  return {"easy"};
}

double Rise(const PlayOutcome& outcome) {
  // An outcome whose highest height is below its lowest counts as no climb, not as a negative one.
  return outcome.highestY >= outcome.lowestY ? outcome.highestY - outcome.lowestY : 0;
}

void CurveCount::Count(const PlayOutcome& outcome) {
  ++levels;
  if (outcome.wallTurns >= kCurveTurns) ++turning;
  if (Rise(outcome) >= kCurveRise) ++rising;
}

bool CurveCount::Met() const {
  // Doubling avoids rounding the half down: of 5 levels, 3 must turn. With only 2 levels both must
  // rise, and with none the curve is not met.
  return levels > 0 && turning * 2 >= levels && rising >= std::min(kCurveClimbs, levels);
}

std::string CurveCount::Describe() const {
  char text[160];
  std::snprintf(text, sizeof text,
                "%d of %d levels turn at walls %d times or more, %d rise %.0f units or more",
                turning, levels, kCurveTurns, rising, kCurveRise);
  return text;
}

int TapWindow::Ms() const {
  // The added one is the step the tap already falls on: 1 step earlier and 2 later make 4 steps of
  // 20 ms, so 80 ms. The 0.5 rounds the step length, as a product just under 20 would be cut to
  // 19.
  return (earlier + later + 1) * int(kStepSeconds * 1000 + 0.5);
}

namespace {

// Sorted, so that the callers can take the smallest from the front and the median from the middle.
std::vector<int> CountedWindows(const TapWindows& windows) {
  std::vector<int> ms;
  for (const TapWindow& tap : windows.taps) {
    if (!tap.panel) ms.push_back(tap.Ms());
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

}  // namespace

int TapWindows::MinMs() const {
  const std::vector<int> ms = CountedWindows(*this);
  return ms.empty() ? -1 : ms.front();
}

int TapWindows::MedianMs() const {
  const std::vector<int> ms = CountedWindows(*this);
  if (ms.empty()) return -1;
  const std::size_t half = ms.size() / 2;
  // An even count averages the middle two: 20, 40, 80 and 100 ms give 60.
  return ms.size() % 2 == 1 ? ms[half] : (ms[half - 1] + ms[half]) / 2;
}

std::uint64_t ReplayFingerprint(const std::filesystem::path& map,
                                const std::vector<std::pair<double, double>>& taps) {
  std::ifstream in(map, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::uint64_t h = engine::ContentHash(bytes.data(), bytes.size());
  for (const auto& [down, up] : taps) {
    const double both[2] = {down, up};
    // Each pair is hashed on top of the result so far, so the fingerprint covers the map and the
    // taps in their order. The doubles go in as raw bytes, so even a tiny change in a tap's time
    // counts as another replay.
    h = engine::ContentHash(both, sizeof both, h);
  }
  return h;
}

std::filesystem::path TapWindowsFile(const std::filesystem::path& map, const std::string& stem,
                                     const std::string& mode) {
  return map.parent_path() / "tap_windows" / (stem + "." + mode + ".json");
}

// Returns an empty string on success, else the reason.
std::string WriteTapWindows(const std::filesystem::path& file, const TapWindows& windows) {
  nlohmann::ordered_json taps = nlohmann::ordered_json::array();
  for (const TapWindow& tap : windows.taps) {
    nlohmann::ordered_json entry{{"press", tap.press}};
    // A panel tap is written without widths; ReadTapWindows fills them in as 0 and CountedWindows
    // leaves the tap out.
    if (tap.panel) {
      entry["panel"] = true;
    } else {
      entry["earlier"] = tap.earlier;
      entry["later"] = tap.later;
      if (tap.earlierAtLimit) entry["earlierAtLimit"] = true;
      if (tap.laterAtLimit) entry["laterAtLimit"] = true;
    }
    taps.push_back(std::move(entry));
  }
  // Sixteen hex digits kept as a string, because many JSON readers hold numbers as doubles, which
  // cannot carry all 64 bits. ReadTapWindows parses it in base 16.
  char fingerprint[24];
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx",
                static_cast<unsigned long long>(windows.fingerprint));
  // The step length, minimum and median are there for whoever opens the file: ReadTapWindows
  // ignores them, and the figures are worked out again from the taps.
  const nlohmann::ordered_json out{{"version", 1},
                                   {"fingerprint", fingerprint},
                                   {"stepMs", int(kStepSeconds * 1000 + 0.5)},
                                   {"minMs", windows.MinMs()},
                                   {"medianMs", windows.MedianMs()},
                                   {"taps", taps}};
  const std::string text = out.dump(1) + "\n";
  if (!engine::WriteFileWhole(file, {text})) return "cannot write " + file.string();
  return {};
}

std::optional<TapWindows> ReadTapWindows(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no " + file.string();
    return std::nullopt;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object, so it
  // ends in the same error as a file of another shape.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("fingerprint") || !doc["fingerprint"].is_string() ||
      !doc.contains("taps") || !doc["taps"].is_array()) {
    error = file.string() + " is not a file of tap windows";
    return std::nullopt;
  }
  TapWindows windows;
  windows.fingerprint = std::strtoull(doc["fingerprint"].get<std::string>().c_str(), nullptr, 16);
  for (const auto& entry : doc["taps"]) {
    if (!entry.is_object()) continue;
    TapWindow tap;
    // A key the entry lacks takes the default given here, which is how the flags left out when
    // writing come back as false.
    tap.press = entry.value("press", 0.0);
    tap.panel = entry.value("panel", false);
    tap.earlier = entry.value("earlier", 0);
    tap.later = entry.value("later", 0);
    tap.earlierAtLimit = entry.value("earlierAtLimit", false);
    tap.laterAtLimit = entry.value("laterAtLimit", false);
    windows.taps.push_back(tap);
  }
  return windows;
}

std::string Difficulty::Describe(const std::string& level, const std::string& mode) const {
  // The command that measures the windows again, put into the message when they are missing or
  // stale.
  const std::string remeasure =
      "pebbletreks_solver --tap-windows --level " + level + " --mode " + mode;
  switch (state) {
    case State::missing:
      return "tap windows not measured (" + remeasure + ")";
    case State::stale:
      return "tap windows STALE, the map or replay changed (" + remeasure + ")";
    case State::measured:
      break;
  }
  // Measured, but every tap closes a panel or there are no taps, so MinMs gave -1.
  if (minMs < 0) return "no tap to measure";
  return "tightest tap window " + std::to_string(minMs) + " ms, median " +
         std::to_string(medianMs) + " ms";
}

Difficulty ReadDifficulty(const std::filesystem::path& map, const std::string& stem,
                          const std::string& mode,
                          const std::vector<std::pair<double, double>>& taps) {
  Difficulty difficulty;
  std::string ignored;
  const std::optional<TapWindows> windows =
      ReadTapWindows(TapWindowsFile(map, stem, mode), ignored);
  // The default state is missing, so an unreadable file is reported just like an absent one.
  if (!windows) return difficulty;
  if (windows->fingerprint != ReplayFingerprint(map, taps)) {
    difficulty.state = Difficulty::State::stale;
    return difficulty;
  }
  difficulty.state = Difficulty::State::measured;
  difficulty.minMs = windows->MinMs();
  difficulty.medianMs = windows->MedianMs();
  return difficulty;
}

}  // namespace level_tools
