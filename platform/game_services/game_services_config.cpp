/*
 * Turns the JSON text of the game-services configuration into settings and looks them up by global
 * identifier. The reading helpers throw on the first fault, with a message that says which entry
 * is wrong. Parse catches whatever they throw and returns it as error text, so a caller gets
 * either a complete configuration or none. Load adds the file reading and puts the path in front
 * of the message.
 */
#include "platform/game_services/game_services_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace platform {
namespace {

using nlohmann::json;

// An empty string counts as missing. `where` opens the message, as in: achievement 3 needs a text
// "title".
std::string Text(const json& object, const char* member, const std::string& where) {
  const auto it = object.find(member);
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
    throw std::runtime_error(where + " needs a text \"" + member + "\"");
  return it->get<std::string>();
}

// The members every entry has: its identifiers and title, into `setting`; returns how the
// entry is named in messages.
template <class Setting>
std::string ReadEntry(const json& entry, const char* kind, std::size_t index, Setting& setting) {
  // Positions in messages count from 1, so index 0 is reported as "achievement 1". Once the
  // identifier is read, the returned name carries it too, as in "achievement 1 (first_win)".
  const std::string where = std::string(kind) + " " + std::to_string(index + 1);
  if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
  setting.globalId = Text(entry, "id", where);
  // Only an absent serviceId falls back to the global identifier; one that is present but empty or
  // not text is refused.
  setting.serviceId =
      entry.contains("serviceId") ? Text(entry, "serviceId", where) : setting.globalId;
  setting.title = Text(entry, "title", where);
  return where + " (" + setting.globalId + ")";
}

AchievementSetting ReadAchievement(const json& entry, std::size_t index) {
  AchievementSetting setting;
  const std::string where = ReadEntry(entry, "achievement", index, setting);
  setting.description = Text(entry, "description", where);
  setting.icon = Text(entry, "icon", where);
  if (const auto it = entry.find("steps"); it != entry.end()) {
    // The type is tested before the value is read, so 5.0 and "5" are refused although they look
    // like whole numbers. The upper limit also keeps the value within the int it is stored in.
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 1000000)
      throw std::runtime_error(where + ": \"steps\" must be a whole number from 1 to 1000000");
    setting.steps = it->get<int>();
  }
  return setting;
}

LeaderboardSetting ReadLeaderboard(const json& entry, std::size_t index) {
  LeaderboardSetting setting;
  const std::string where = ReadEntry(entry, "leaderboard", index, setting);
  if (const auto it = entry.find("lowerIsBetter"); it != entry.end()) {
    if (!it->is_boolean())
      throw std::runtime_error(where + ": \"lowerIsBetter\" must be true or false");
    setting.lowerIsBetter = it->get<bool>();
  }
  return setting;
}

// The result refers into `root`, which must outlive it. An empty list is accepted, a missing one
// is not.
const json& List(const json& root, const char* member) {
  const auto it = root.find(member);
  if (it == root.end() || !it->is_array())
    throw std::runtime_error(std::string("the configuration needs a list \"") + member + "\"");
  return *it;
}

// Compares global identifiers only, because lookups go by them and would never reach a second
// entry with the same one. Service identifiers may repeat, and since each list is checked by
// itself, an achievement and a leaderboard may share an identifier.
template <class Setting>
void ExpectUniqueIds(const std::vector<Setting>& settings, const char* kind) {
  std::set<std::string> seen;
  for (const Setting& s : settings) {
    if (!seen.insert(s.globalId).second)
      throw std::runtime_error(std::string(kind) + " id \"" + s.globalId + "\" is listed twice");
  }
}

}  // namespace

// The match is exact, including case. The pointer refers into the vector, so it is valid only
// while this configuration lives and its list is not changed; nullptr means the identifier is
// unknown.
const AchievementSetting* GameServicesConfig::Achievement(std::string_view globalId) const {
  for (const AchievementSetting& a : achievements) {
    if (a.globalId == globalId) return &a;
  }
  return nullptr;
}

const LeaderboardSetting* GameServicesConfig::LeaderboardFor(std::string_view globalId) const {
  for (const LeaderboardSetting& l : leaderboards) {
    if (l.globalId == globalId) return &l;
  }
  return nullptr;
}

std::optional<GameServicesConfig> GameServicesConfig::Parse(std::string_view text,
                                                            std::string& error) {
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the configuration is not a JSON object");
    GameServicesConfig config;
    config.serviceName = Text(root, "serviceName", "the configuration");
    const json& achievements = List(root, "achievements");
    for (std::size_t i = 0; i < achievements.size(); ++i)
      config.achievements.push_back(ReadAchievement(achievements[i], i));
    const json& leaderboards = List(root, "leaderboards");
    for (std::size_t i = 0; i < leaderboards.size(); ++i)
      config.leaderboards.push_back(ReadLeaderboard(leaderboards[i], i));
    ExpectUniqueIds(config.achievements, "achievement");
    ExpectUniqueIds(config.leaderboards, "leaderboard");
    return config;
  } catch (const std::exception& e) {
    // Parse errors from the JSON library derive from std::exception as well, so malformed text
    // ends here just like a missing member. On success `error` is left as it was.
    error = e.what();
    return std::nullopt;
  }
}

std::optional<GameServicesConfig> GameServicesConfig::Load(const std::string& path,
                                                           std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the game-services configuration " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::optional<GameServicesConfig> config = Parse(text.str(), error);
  // Parse has already put its own message into `error`; it is wrapped here, so the path and the
  // precise fault both reach the caller.
  if (!config) error = "the game-services configuration " + path + " is not valid: " + error;
  return config;
}

}  // namespace platform
