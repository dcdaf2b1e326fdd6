#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_services/game_services_provider.h"

namespace platform {

// Where the desktop game service keeps its leaderboards. The local backend keeps them in the
// service's file, so they hold the players of this machine; an online backend (players of every
// machine) plugs in here instead, and the game does not notice the difference. Completions come
// on the main thread, on a later frame.
class LeaderboardBackend {
 public:
  virtual ~LeaderboardBackend() = default;
  // Keeps `value` as the player's score on `board` unless they already hold a better one.
  virtual void Submit(const std::string& board, bool lowerIsBetter, const std::string& playerId,
                      const std::string& playerName, std::int64_t value,
                      ServiceCompletion done) = 0;
  // The best `maxResults` scores of `board`, ranked, and the player's own score if any.
  virtual void Top(const std::string& board, bool lowerIsBetter, int maxResults,
                   const std::string& playerId, ScoresLoaded done) = 0;
};

// Orders `scores` best first, equal values by name; equal values share a rank (1, 1, 3).
void RankLeaderboard(std::vector<LeaderboardScore>& scores, bool lowerIsBetter);

}  // namespace platform
