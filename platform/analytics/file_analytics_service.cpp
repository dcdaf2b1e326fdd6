/*
 * Turns each analytics event into one JSON object and appends it as a line to the file at path.
 * The event methods differ only in the event name and in whether they hand over a level name;
 * Append builds and writes the line, opening the file anew for each event.
 */
#include "platform/analytics/file_analytics_service.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The ordered JSON type keeps the sender's order. A name listed twice stays at its first place but
// takes the last value.
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters) {
    const std::string& name = parameter.first;
    std::visit([&](const auto& v) { object[name] = v; }, parameter.second);
  }
  return object;
}

}  // namespace

void FileAnalyticsService::Append(const std::string& event, const std::string* levelName,
                                  const AnalyticsParameters& parameters) {
  nlohmann::ordered_json line;
  line["event"] = event;
  // Without a level name the key is left out altogether, as for custom and tutorial events.
  if (levelName) line["level_name"] = *levelName;
  line["parameters"] = ToJson(parameters);
  std::ofstream out(path, std::ios::app);
  // Non-ASCII text (player names) is escaped so each line stays valid whatever the bytes were.
  out << line.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void FileAnalyticsService::CustomEvent(const std::string& name,
                                       const AnalyticsParameters& parameters) {
  Append(name, nullptr, parameters);
}

void FileAnalyticsService::LevelStart(const std::string& levelName,
                                      const AnalyticsParameters& parameters) {
  Append("level_start", &levelName, parameters);
}

void FileAnalyticsService::LevelComplete(const std::string& levelName,
                                         const AnalyticsParameters& parameters) {
  Append("level_complete", &levelName, parameters);
}

void FileAnalyticsService::LevelFail(const std::string& levelName,
                                     const AnalyticsParameters& parameters) {
  Append("level_fail", &levelName, parameters);
}

void FileAnalyticsService::TutorialComplete(const AnalyticsParameters& parameters) {
  Append("tutorial_complete", nullptr, parameters);
}

}  // namespace platform
