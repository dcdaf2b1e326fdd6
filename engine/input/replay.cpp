/*
 * Turns replay JSON into a Replay and back. Reading goes from ReadReplay, which loads the file
 * under a size limit, to ParseReplay, which checks the document member by member and stops at the
 * first problem. Problems in the content come back as a message in the result, not as an
 * exception. Writing goes through ReplayToJson, whose output ParseReplay is meant to accept.
 */
#include "engine/input/replay.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"

namespace engine {
namespace {

using nlohmann::json;

// Starts from a fresh result, so ok stays false and taps parsed before the problem are not handed
// out.
ReplayReadResult Fail(const std::string& source, const std::string& problem) {
  ReplayReadResult result;
  result.error = "replay " + source + ": " + problem;
  return result;
}

// A value as a message shows it, cut short when long.
std::string Shown(const json& value) {
  constexpr std::size_t MaxShown = 40;
  std::string text = value.dump();
  // The dots count towards the limit: 37 characters plus "..." make 40.
  if (text.size() > MaxShown) text = text.substr(0, MaxShown - 3) + "...";
  return text;
}

bool ReadTap(const json& tap, std::pair<double, double>& out) {
  if (!tap.is_array() || tap.size() != 2 || !tap[0].is_number() || !tap[1].is_number()) {
    return false;
  }
  out = {tap[0].get<double>(), tap[1].get<double>()};
  // A tap of no length passes: [0.5, 0.5] is accepted, [0.6, 0.5] is not. `out` is already
  // overwritten when the order is refused.
  return out.first >= 0 && out.second >= out.first;
}

}  // namespace

ReplayReadResult ParseReplay(const std::string& text, const std::string& sourceName) {
  // Repeated here because callers can pass text that never went through ReadReplay.
  if (text.size() > MaxReplayFileBytes) {
    return Fail(sourceName, "is larger than " + BoundedFile::SizeText(MaxReplayFileBytes));
  }
  // With exceptions turned off, a syntax error yields a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Fail(sourceName, "not valid JSON");
  if (!doc.is_object()) return Fail(sourceName, "expected a JSON object");
  ReplayReadResult result;
  Replay& r = result.replay;
  if (doc.contains("version")) {
    if (!doc["version"].is_number_integer()) {
      return Fail(sourceName,
                  "\"version\" should be a whole number, found " + Shown(doc["version"]));
    }
    r.version = doc["version"].get<int>();
  }
  // Unlike a bad version, a level or mode of another type is skipped and the default stays.
  if (doc.contains("level") && doc["level"].is_string()) r.level = doc["level"];
  if (doc.contains("mode") && doc["mode"].is_string()) r.mode = doc["mode"];
  if (!doc.contains("taps") || !doc["taps"].is_array()) {
    return Fail(sourceName, "missing \"taps\" (a list of [down, up] times)");
  }
  const json& taps = doc["taps"];
  if (taps.size() > MaxReplayTaps) {
    return Fail(sourceName, "holds " + std::to_string(taps.size()) + " taps, more than the " +
                                std::to_string(MaxReplayTaps) + " a replay may hold");
  }
  r.taps.reserve(taps.size());
  for (std::size_t i = 0; i < taps.size(); ++i) {
    std::pair<double, double> tap;
    if (!ReadTap(taps[i], tap)) {
      return Fail(sourceName, "tap " + std::to_string(i) + " " + Shown(taps[i]) +
                                  " is not a pair [down, up] of seconds with 0 <= down <= up");
    }
    r.taps.push_back(tap);
  }
  result.ok = true;
  return result;
}

ReplayReadResult ReadReplay(const std::string& path) {
  BoundedFile::ReadResult file = BoundedFile::Read(path, MaxReplayFileBytes);
  if (!file.ok()) return Fail(path, file.problem);
  return ParseReplay(*file.bytes, path);
}

std::string ReplayToJson(const Replay& replay) {
  json taps = json::array();
  // Since `taps` is an array, the braces append one nested [down, up] element.
  for (const auto& [down, up] : replay.taps) taps.push_back({down, up});
  json doc{
      {"version", replay.version}, {"level", replay.level}, {"mode", replay.mode}, {"taps", taps}};
  return doc.dump();
}

std::string WriteReplay(const std::string& path, const Replay& replay) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "replay " + path + ": cannot be written";
  out << ReplayToJson(replay) << "\n";
  // Closing flushes the buffer, so a late write error shows in the stream state tested below.
  out.close();
  return out ? std::string() : "replay " + path + ": write failed";
}

}  // namespace engine
