#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_services/game_services_config.h"
#include "platform/game_services/game_services_provider.h"
#include "platform/game_services/leaderboard_backend.h"
#include "platform/game_services/service_record.h"
#include "platform/game_services/service_views.h"

namespace platform {

// The game service of a desktop machine, offline: profiles of the players of this machine,
// their achievement progress and their leaderboard scores, kept in one file of the data folder
// (game_services.json, apart from the save file). Signing in the first time opens a sign-in
// page where the player names themselves; once signed in, a later start signs them in again
// without asking until they sign out. Views and the sign-in page are drawn by the game through
// the installed ServiceViews.
class DesktopGameServices : public GameServicesProvider {
 public:
  static constexpr const char* kFileName = "game_services.json";

  // `folder`: the data folder; `accountName`: the name a first profile is offered.
  DesktopGameServices(std::string folder, GameServicesConfig config, std::string accountName);
  ~DesktopGameServices() override;

  void SetViews(std::unique_ptr<ServiceViews> views);
  // Replaces the leaderboards of this machine by another backend (an online one); nullptr puts
  // this machine's own back.
  void SetLeaderboardBackend(std::unique_ptr<LeaderboardBackend> backend);
  // The leaderboards of this machine, for an online backend to fall back on. It must not outlive
  // this service.
  std::unique_ptr<LeaderboardBackend> MakeLocalLeaderboards();

  // The login name of the account running the game, or "Player" when it cannot be read.
  static std::string AccountUserName();

  std::string ServiceName() const override { return config.serviceName; }
  bool IsAuthenticated() const override { return authenticated; }
  std::string LocalUserId() const override;
  std::string LocalUserAlias() const override;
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

  const ServiceRecord& Record() const { return record; }
  std::string FilePath() const { return folder + "/" + kFileName; }

 private:
  friend class LocalLeaderboards;

  void Load();
  void FinishSignIn(const std::optional<std::string>& alias, ServiceCompletion done);
  // Keeps the change and answers `done` once it is on disk (or failed to get there).
  void MarkChanged(ServiceCompletion done);
  void Flush();
  ServiceProfile* SignedInProfile();
  LeaderboardBrowser Browser(const LeaderboardSetting& opened);
  bool RefuseUnlessSignedIn(const ServiceCompletion& done);

  std::string folder;
  GameServicesConfig config;
  std::string accountName;
  ServiceRecord record;
  bool authenticated = false;
  bool signingIn = false;
  bool flushQueued = false;
  bool unsaved = false;  // a change that has not reached the disk
  std::vector<ServiceCompletion> waitingForDisk;
  std::unique_ptr<ServiceViews> views;
  std::unique_ptr<LeaderboardBackend> leaderboards;
  // Completions queued on the dispatcher hold this weakly: they do nothing once the provider
  // is gone.
  std::shared_ptr<DesktopGameServices*> alive;
};

// Ranks `scores` best first; equal values share a rank (1, 1, 3).
std::vector<LeaderboardScore> RankScores(const std::vector<ServiceScore>& scores,
                                         const ServiceRecord& record, bool lowerIsBetter);

// A name as a player typed it: trimmed, without control characters, cut to the longest name
// the file keeps (never inside a UTF-8 sequence).
std::string CleanAlias(const std::string& typed);

}  // namespace platform
