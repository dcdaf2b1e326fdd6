/*
 * Keeps one run per key in memory and converts the whole map to and from versioned JSON. Load
 * reads the file through Parse and Decode, and Save writes what ToJson and Encode build. Offer
 * changes memory only, so a new best lasts beyond the program only after a Save. Save uses the
 * path that Load sets, so Load has to come first. A single bad run makes Parse refuse the whole
 * file.
 */
#include "game/ranked/best_run_store.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/bounded_file.h"
#include "engine/core/debug.h"

namespace game {
namespace {

constexpr int kVersion = 1;
constexpr float kUnit = 100;                     // stored units per world unit
constexpr std::size_t kMaxSteps = 60 * 60 * 50;  // an hour of physics steps

int Quantise(float v) {
  return static_cast<int>(std::lround(v * kUnit));
}

// Differences are taken between rounded positions, not raw ones, so rounding errors do not add up
// along the path. For x values 1.004, 1.008 and 1.012 the rounded values are 100, 101 and 101,
// stored as 100, 1 and 0. The first step is measured from the origin and so carries the full
// position.
nlohmann::json Encode(const BestRun& run) {
  std::vector<int> dx, dy;
  dx.reserve(run.path.size());
  dy.reserve(run.path.size());
  int x = 0, y = 0;
  for (const engine::Vector2& p : run.path) {
    const int qx = Quantise(p.x), qy = Quantise(p.y);
    dx.push_back(qx - x);
    dy.push_back(qy - y);
    x = qx;
    y = qy;
  }
  return {{"timeMs", run.timeMs}, {"dx", dx}, {"dy", dy}, {"levels", run.levels}};
}

std::optional<BestRun> Decode(const nlohmann::json& j, std::string& error) {
  // Each contains test must stand before its lookup: on a const json object, operator[] with a
  // missing key is undefined behaviour.
  if (!j.is_object() || !j.contains("timeMs") || !j["timeMs"].is_number_integer() ||
      !j.contains("dx") || !j["dx"].is_array() || !j.contains("dy") || !j["dy"].is_array() ||
      !j.contains("levels") || !j["levels"].is_array()) {
    error = "a run lacks timeMs, dx, dy or levels";
    return std::nullopt;
  }
  BestRun run;
  run.timeMs = j["timeMs"].get<int>();
  const auto& dx = j["dx"];
  const auto& dy = j["dy"];
  // The loop below indexes both arrays with one counter, so their lengths must match.
  if (run.timeMs <= 0 || dx.size() != dy.size() || dx.size() > kMaxSteps) {
    error = "a run's time or steps do not fit together";
    return std::nullopt;
  }
  // Running sums turn the changes back into positions. They are wider than int because 180000
  // steps of int size could overflow one.
  long long x = 0, y = 0;
  for (std::size_t i = 0; i < dx.size(); ++i) {
    if (!dx[i].is_number_integer() || !dy[i].is_number_integer()) {
      error = "a step is not a whole number";
      return std::nullopt;
    }
    x += dx[i].get<int>();
    y += dy[i].get<int>();
    run.path.push_back({static_cast<float>(x) / kUnit, static_cast<float>(y) / kUnit});
  }
  for (const auto& level : j["levels"]) {
    if (!level.is_array() || level.size() != 2 || !level[0].is_number_integer() ||
        !level[1].is_number_integer()) {
      error = "a level mark is not a pair of whole numbers";
      return std::nullopt;
    }
    run.levels.emplace_back(level[0].get<int>(), level[1].get<int>());
  }
  return run;
}

}  // namespace

// Takes the last mark that starts at or before the step, which relies on the marks being in step
// order. On a path of 600 steps with marks (0, 3) and (400, 4), step 399 gives 3, step 400 gives 4
// and step 600 gives 0.
int BestRun::LevelAt(std::size_t step) const {
  if (step >= path.size()) return 0;
  int level = 0;
  for (const auto& [first, number] : levels) {
    if (static_cast<std::size_t>(first) > step) break;
    level = number;
  }
  return level;
}

void BestRunStore::Load(const std::string& folder) {
  // Set before the early returns, so that Save has a path even when the file is missing or
  // refused.
  file = (std::filesystem::path(folder) / kFileName).string();
  runs.clear();
  std::error_code missing;
  // With an error_code, exists answers false on a failure instead of throwing.
  if (!std::filesystem::exists(file, missing)) return;
  const engine::BoundedFile::ReadResult read = engine::BoundedFile::Read(file, kMaxBytes);
  std::string error = read.problem;
  std::optional<std::map<std::string, BestRun>> parsed;
  if (read.ok()) parsed = Parse(*read.bytes, error);
  if (!parsed) {
    engine::Debug::LogWarning("The best-run ghosts in " + file + " are skipped: " + error);
    return;
  }
  runs = std::move(*parsed);
}

void BestRunStore::Save() const {
  if (file.empty()) return;
  // ToJson runs inside the try as well, because dump throws on text that is not valid UTF-8.
  try {
    engine::AtomicFile::WriteAtomically(file, ToJson());
  } catch (const std::exception& e) {
    engine::Debug::LogError("Cannot write the best-run ghosts to " + file + ": " + e.what());
  }
}

// The pointer leads into the map: a later Offer under the same key can change the run behind it,
// and Load ends its life.
const BestRun* BestRunStore::Find(const std::string& key) const {
  const auto found = runs.find(key);
  return found == runs.end() ? nullptr : &found->second;
}

bool BestRunStore::Offer(const std::string& key, BestRun run) {
  if (run.timeMs <= 0 || run.path.empty()) return false;
  const BestRun* kept = Find(key);
  // A tie keeps the older run.
  if (kept && kept->timeMs <= run.timeMs) return false;
  runs[key] = std::move(run);
  return true;
}

std::string BestRunStore::ToJson() const {
  // Made an object explicitly: an empty store then writes {} for its runs, where a default json
  // value would be null and Parse would refuse it.
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, run] : runs) all[key] = Encode(run);
  return nlohmann::json{{"version", kVersion}, {"runs", all}}.dump();
}

std::optional<std::map<std::string, BestRun>> BestRunStore::Parse(const std::string& json,
                                                                  std::string& error) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "it is not JSON";
    return std::nullopt;
  }
  if (!root.contains("version") || root["version"] != kVersion || !root.contains("runs") ||
      !root["runs"].is_object()) {
    error = "it is not a version " + std::to_string(kVersion) + " file of runs";
    return std::nullopt;
  }
  std::map<std::string, BestRun> runs;
  for (const auto& [key, value] : root["runs"].items()) {
    std::optional<BestRun> run = Decode(value, error);
    if (!run) {
      error = key + ": " + error;
      return std::nullopt;
    }
    runs[key] = std::move(*run);
  }
  return runs;
}

}  // namespace game
