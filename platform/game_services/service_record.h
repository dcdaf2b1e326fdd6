#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A player of this machine as the desktop game service knows them: a random identifier made
// when the profile was created, never changed, and the name they signed in with.
struct ServiceProfile {
  std::string id;
  std::string alias;
  std::map<std::string, double> achievements;  // service achievement id -> per cent, 0 to 100
};

struct ServiceScore {
  std::string profileId;
  std::int64_t value = 0;
};

// What the desktop game service remembers between runs: the profiles of this machine, who is
// signed in, their achievement progress and every profile's best score on each leaderboard.
struct ServiceRecord {
  static constexpr int kVersion = 1;
  // Limits of a file this service wrote; anything beyond them is a damaged or foreign file.
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr std::size_t kMaxIdLength = 64;
  static constexpr std::size_t kMaxAliasLength = 40;

  std::string signedIn;  // the profile signed in, empty when nobody is
  std::vector<ServiceProfile> profiles;
  std::map<std::string, std::vector<ServiceScore>> leaderboards;  // service leaderboard id

  ServiceProfile* Profile(std::string_view id);
  const ServiceProfile* Profile(std::string_view id) const;

  std::string ToJson() const;
  // Nothing and the reason when the text is not a record this service could have written.
  static std::optional<ServiceRecord> Parse(std::string_view json, std::string& error);
};

}  // namespace platform
