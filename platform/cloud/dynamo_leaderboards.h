#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/cloud_service.h"
#include "platform/game_services/leaderboard_backend.h"

namespace platform::cloud {

// The leaderboards of every machine that plays against one cloud: one item per leaderboard and
// player in a DynamoDB table, with a secondary index ordered by score, so the best scores are one
// Query and a player's rank one counting Query, never a scan. Every score is also kept on this
// machine's boards: when the cloud cannot be reached the game shows those, and the next score the
// player posts takes their best one online.
class DynamoLeaderboards : public LeaderboardBackend {
 public:
  static constexpr const char* kTableName = "Pebbletreks_Leaderboards";
  // Hash key "board", sort key "score" (a number), every attribute projected.
  static constexpr const char* kScoreIndex = "ByScore";

  // `local`: this machine's boards (DesktopGameServices::MakeLocalLeaderboards).
  DynamoLeaderboards(std::shared_ptr<CloudService> cloud,
                     std::unique_ptr<LeaderboardBackend> local);
  ~DynamoLeaderboards() override;

  void Submit(const std::string& board, bool lowerIsBetter, const std::string& playerId,
              const std::string& playerName, std::int64_t value, ServiceCompletion done) override;
  void Top(const std::string& board, bool lowerIsBetter, int maxResults,
           const std::string& playerId, ScoresLoaded done) override;

  // The table's key of one player's score.
  static nlohmann::json Key(const std::string& board, const std::string& playerId);
  // One score of the table, or nothing when the item is not one this game writes.
  static std::optional<LeaderboardScore> ScoreOf(const nlohmann::json& item);

 private:
  struct Request {
    std::string board;
    bool lowerIsBetter = true;
    std::string playerId;
  };

  void Post(const Request& request, const std::string& playerName, std::int64_t best,
            ServiceCompletion done);
  void FindOwn(const Request& request, std::vector<LeaderboardScore> top, ScoresLoaded done);
  // Counts the scores better than `value`, page by page from `start`, and answers the own rank.
  void CountBetter(const Request& request, std::int64_t value, nlohmann::json start,
                   std::int64_t counted, std::function<void(std::optional<std::int64_t>)> done);
  void ShowLocal(const Request& request, int maxResults, const CloudAnswer& failure,
                 ScoresLoaded done);

  std::shared_ptr<CloudService> cloud;
  std::unique_ptr<LeaderboardBackend> local;
  // Cloud answers hold this weakly: they do nothing once the backend is gone.
  std::shared_ptr<DynamoLeaderboards*> alive;
};

}  // namespace platform::cloud
