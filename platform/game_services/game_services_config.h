#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The settings of a game service: which achievements and leaderboards the game's global
// identifiers stand for. Read from a data file that ships with the game.
struct AchievementSetting {
  std::string globalId;
  std::string serviceId;  // the service's own identifier
  std::string title;
  std::string description;
  std::string icon;  // art file relative to the asset folder
  int steps = 1;     // 1 for an achievement reached at once
};

struct LeaderboardSetting {
  std::string globalId;
  std::string serviceId;  // several global identifiers may share one leaderboard
  std::string title;
  bool lowerIsBetter = true;  // times: the fastest ranks first
};

struct GameServicesConfig {
  std::string serviceName;
  std::vector<AchievementSetting> achievements;
  std::vector<LeaderboardSetting> leaderboards;

  const AchievementSetting* Achievement(std::string_view globalId) const;
  const LeaderboardSetting* LeaderboardFor(std::string_view globalId) const;

  // Parses the configuration's JSON text; nothing and a message naming the fault when it is
  // not a valid configuration (a missing member, a repeated identifier, steps below 1).
  static std::optional<GameServicesConfig> Parse(std::string_view json, std::string& error);
  // Reads and parses the file; on failure the message names the file too.
  static std::optional<GameServicesConfig> Load(const std::string& path, std::string& error);
};

}  // namespace platform
