#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The answer of a game-services request: whether it worked, and the service's error text when
// not. Every completion arrives on the main thread, on a later frame than the request.
using ServiceCompletion = std::function<void(bool success, const std::string& error)>;
// A system view was closed; the error text is empty when it was shown and closed normally.
using ViewClosed = std::function<void(const std::string& error)>;

enum class LeaderboardTimeScope { AllTime, Week, Today };
enum class LeaderboardUserScope { Global, FriendsOnly };

// One entry of a leaderboard as the service ranks it.
struct LeaderboardScore {
  int rank = 0;  // 1 for the first place
  std::string userId;
  std::string userName;
  std::int64_t value = 0;
};

// A leaderboard to load: the game's global identifier and how much of it to bring back.
struct Leaderboard {
  std::string globalId;
  int maxResults = 25;  // the service brings back at most 100
  LeaderboardUserScope userScope = LeaderboardUserScope::Global;
  LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
};

// The top scores (possibly none), the local user's own score when they have one, and the
// service's error text (empty on success; the lists are passed on even with an error).
using ScoresLoaded = std::function<void(std::vector<LeaderboardScore> scores,
                                        std::optional<LeaderboardScore> own, std::string error)>;

// A game service: the local user, achievements, leaderboards and their system views.
// Identifiers are the game's global identifiers; the provider's configuration maps them to the
// service's own. Main thread only.
class GameServicesProvider {
 public:
  virtual ~GameServicesProvider() = default;

  // The name players know the service by, e.g. on the sign-in button.
  virtual std::string ServiceName() const = 0;

  // --- the local user ---
  virtual bool IsAuthenticated() const = 0;
  // Empty while nobody is signed in.
  virtual std::string LocalUserId() const = 0;
  virtual std::string LocalUserAlias() const = 0;
  virtual void Authenticate(ServiceCompletion done) = 0;
  virtual void SignOut(ServiceCompletion done) = 0;

  // --- achievements ---
  // `percent` of the achievement done, 0 to 100; the service keeps the highest it was told.
  virtual void ReportAchievementProgress(const std::string& globalId, double percent,
                                         ServiceCompletion done) = 0;
  // Steps that complete the achievement; 0 for an identifier the configuration does not know.
  virtual int StepsToComplete(const std::string& globalId) const = 0;
  virtual void ShowAchievementsView(ViewClosed closed) = 0;

  // --- leaderboards ---
  virtual void ShowLeaderboardView(const std::string& globalId, LeaderboardTimeScope scope,
                                   ViewClosed closed) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& globalId,
                           ServiceCompletion done) = 0;
  virtual void LoadScores(const Leaderboard& leaderboard, ScoresLoaded done) = 0;
};

// The installed provider. The app installs the desktop provider at start; until something is
// installed, an offline stand-in refuses every request with an error, so a missing wiring shows
// in the log instead of hanging the game.
class GameServices {
 public:
  static GameServicesProvider& Current();
  static void Install(std::unique_ptr<GameServicesProvider> provider);
  static bool IsInstalled();
  static void ResetForTesting();
};

}  // namespace platform
