#include "engine/input/replay.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

ReplayReadResult Fail(const std::string& source, const std::string& problem) {
  ReplayReadResult result;
  result.error = "replay " + source + ": " + problem;
  return result;
}

bool ReadTap(const json& tap, std::pair<double, double>& out) {
  if (!tap.is_array() || tap.size() != 2 || !tap[0].is_number() || !tap[1].is_number()) {
    return false;
  }
  out = {tap[0].get<double>(), tap[1].get<double>()};
  return out.first >= 0 && out.second >= out.first;
}

}  // namespace

ReplayReadResult ParseReplay(const std::string& text, const std::string& sourceName) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Fail(sourceName, "not valid JSON");
  if (!doc.is_object()) return Fail(sourceName, "expected a JSON object");
  ReplayReadResult result;
  Replay& r = result.replay;
  if (doc.contains("version")) {
    if (!doc["version"].is_number_integer()) return Fail(sourceName, "\"version\" is not a number");
    r.version = doc["version"].get<int>();
  }
  if (doc.contains("level") && doc["level"].is_string()) r.level = doc["level"];
  if (doc.contains("mode") && doc["mode"].is_string()) r.mode = doc["mode"];
  if (!doc.contains("taps") || !doc["taps"].is_array()) {
    return Fail(sourceName, "missing \"taps\" (a list of [down, up] times)");
  }
  for (std::size_t i = 0; i < doc["taps"].size(); ++i) {
    std::pair<double, double> tap;
    if (!ReadTap(doc["taps"][i], tap)) {
      return Fail(sourceName, "tap " + std::to_string(i) +
                                  " is not a pair [down, up] of seconds with 0 <= down <= up");
    }
    r.taps.push_back(tap);
  }
  result.ok = true;
  return result;
}

ReplayReadResult ReadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), path);
}

std::string ReplayToJson(const Replay& replay) {
  json taps = json::array();
  for (const auto& [down, up] : replay.taps) taps.push_back({down, up});
  json doc{
      {"version", replay.version}, {"level", replay.level}, {"mode", replay.mode}, {"taps", taps}};
  return doc.dump();
}

std::string WriteReplay(const std::string& path, const Replay& replay) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "replay " + path + ": cannot be written";
  out << ReplayToJson(replay) << "\n";
  out.close();
  return out ? std::string() : "replay " + path + ": write failed";
}

}  // namespace engine
