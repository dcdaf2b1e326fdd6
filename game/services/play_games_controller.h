#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "platform/game_services/game_services_provider.h"

namespace game {

// The player's login to the game services, and every call the game makes to them. The login
// state is the switch the cloud sync, the races and several menu buttons hang on: each change
// of it fires OnLogIn or OnLogOut once. Answers of the service arrive on the main thread.
class PlayGamesController : public engine::Component {
 public:
  static inline engine::Ref<PlayGamesController> instance;

  // The save key (a bool) that remembers whether the player was logged in.
  std::string PrefPlayGamesLoginStatus = "PlayGamesLoginStatus";
  engine::Event<> OnLogIn;
  engine::Event<> OnLogOut;

  bool loggedIn() const { return _loggedIn; }
  // A different value is stored, written under PrefPlayGamesLoginStatus and announced; the
  // present value changes nothing.
  void SetLoggedIn(bool value);

  void Authenticate();
  void LogOut();
  // Reports the achievement as done (100 per cent).
  void UnlockAchievement(const std::string& id);
  // Reports `stepToSet` of the achievement's steps as a per-cent value; below 1 per cent
  // nothing is reported.
  void SetAchievementToStep(const std::string& id, int stepToSet);
  void ShowAchievementsUI();
  void ShowLeaderboardUI(const std::string& LeaderboardID);
  // The leaderboard shown from the menu.
  void ShowLeaderboardUI();
  // Reports `time` (milliseconds) to the leaderboard, then calls `callback`, failed or not.
  void PostToLeaderboard(int time, const std::string& LeaderboardID,
                         std::function<void()> callback);
  // Loads the best 100 of the leaderboard: `callback` gets the list, then `playersCallback`
  // the player's own score.
  void LoadLeaderboards(
      const std::string& LeaderboardID,
      std::function<void(std::vector<platform::LeaderboardScore>)> callback,
      std::function<void(std::optional<platform::LeaderboardScore>)> playersCallback);

  // Thin layers over the service for callers that do without the controller's login state.
  static void Authentificate(std::function<void()> onSuccess = nullptr);
  static void ReportScoreToLeaderboard(const std::string& globalLeaderboardID, std::int64_t score);
  static void ShowLeaderboardWithID(const std::string& globalLeaderboardID);
  static bool IsAuthentificated();
  static bool LastSessionAuthentificated();

  // Where the spare wrappers keep whether the last sign-in worked (a bool, true when unset).
  static constexpr const char* kLastSessionAuthentificated = "lastSessionAuthentificated";

 protected:
  void Awake() override;

 private:
  bool _loggedIn = false;
};

}  // namespace game
