#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_services/game_services_provider.h"

namespace platform {

// A game service that answers as a test scripts it and remembers what it was asked. Answers
// come through the main-thread dispatcher, as a real provider's do.
class ScriptedGameServices : public GameServicesProvider {
 public:
  struct Answer {
    bool success = true;
    std::string error;
  };

  // --- the script ---
  std::string serviceName = "Scripted Games";
  bool authenticated = false;
  std::string userId = "scripted-id";
  std::string alias = "Scripted";
  Answer authenticateAnswer;
  Answer signOutAnswer;
  Answer reportAnswer;
  std::map<std::string, int> steps;  // by global id; unknown ids have 0
  std::vector<LeaderboardScore> scores;
  std::optional<LeaderboardScore> ownScore;
  std::string loadError;
  std::string viewError;  // what a closing view reports

  // --- what was asked ---
  int authenticateCalls = 0;
  int signOutCalls = 0;
  std::vector<std::pair<std::string, double>> progressReports;
  std::vector<std::pair<std::string, std::int64_t>> scoreReports;
  std::vector<Leaderboard> loads;
  int achievementViews = 0;
  std::vector<std::pair<std::string, LeaderboardTimeScope>> leaderboardViews;

  std::string ServiceName() const override { return serviceName; }
  bool IsAuthenticated() const override { return authenticated; }
  std::string LocalUserId() const override { return authenticated ? userId : ""; }
  std::string LocalUserAlias() const override { return authenticated ? alias : ""; }
  void Authenticate(ServiceCompletion done) override;
  void SignOut(ServiceCompletion done) override;
  void ReportAchievementProgress(const std::string& globalId, double percent,
                                 ServiceCompletion done) override;
  int StepsToComplete(const std::string& globalId) const override;
  void ShowAchievementsView(ViewClosed closed) override;
  void ShowLeaderboardView(const std::string& globalId, LeaderboardTimeScope scope,
                           ViewClosed closed) override;
  void ReportScore(std::int64_t score, const std::string& globalId,
                   ServiceCompletion done) override;
  void LoadScores(const Leaderboard& leaderboard, ScoresLoaded done) override;
};

}  // namespace platform
