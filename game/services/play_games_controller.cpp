/*
 * Keeps one login flag in step with the game services and forwards the game's requests to the
 * current provider. Authenticate and LogOut ask the service, and the answer reaches SetLoggedIn,
 * which saves the flag and fires the matching event. In Awake the saved flag decides whether to
 * sign in unasked. Achievement, score and view requests go to the provider without consulting the
 * flag, and errors end up in the log. The static wrappers need no instance and remember their
 * sign-in result under a save key of their own.
 */
#include "game/services/play_games_controller.h"

#include <charconv>

#include "engine/core/debug.h"
#include "game/core/save.h"
#include "game/core/static_instance.h"

namespace game {
namespace {

using engine::Debug;
using platform::GameServices;

constexpr const char* kDefaultLeaderboard = "default";

// The shortest text that reads back as the same double: 6 for 6.0, 12.5 for 12.5.
std::string Number(double value) {
  // The longest text a double needs here has 24 characters, as in -2.2250738585072014e-308, so the
  // conversion cannot run out of room and its error code is not checked.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

void LogErrorText(const std::string& error) {
  Debug::Log("Error= " + error + ".");
}

}  // namespace

void PlayGamesController::Awake() {
  if (!TryTakeInstance(instance, *this))
    Debug::LogWarning("Google Games Controller existing two times");
  // An unset key counts as logged out, so a first start does not sign in by itself.
  if (Save::GetBool(PrefPlayGamesLoginStatus, false)) {
    Debug::Log("Play Games will login at start");
    Authenticate();
  }
}

void PlayGamesController::SetLoggedIn(bool value) {
  // Repeated answers with the same result stop here, so listeners hear of changes only.
  if (value == _loggedIn) return;
  // The flag is set and saved before the event fires: a listener that asks loggedIn() gets the new
  // value, and one that sets the same value again returns at once instead of recursing.
  _loggedIn = value;
  Save::SetBool(PrefPlayGamesLoginStatus, value);
  if (value)
    OnLogIn.Invoke();
  else
    OnLogOut.Invoke();
}

void PlayGamesController::Authenticate() {
  // The service may already be signed in without this flag knowing, for instance through the
  // static Authentificate; then the flag just catches up and no request is made.
  if (GameServices::Current().IsAuthenticated()) {
    SetLoggedIn(true);
    return;
  }
  // The answer may come after this controller is destroyed, so the callback holds a checked
  // reference instead of `this`.
  engine::Ref<PlayGamesController> self(*this);
  GameServices::Current().Authenticate([self](bool success, const std::string& error) {
    if (!self) return;
    if (success) {
      self->SetLoggedIn(true);
      Debug::Log("Sign-In Successfully");
    } else {
      self->SetLoggedIn(false);
      // Also when the value did not change in this run: a start that signed in on the strength
      // of the saved login must not keep trying at every start once the service said no.
      Save::SetBool(self->PrefPlayGamesLoginStatus, false);
      Debug::Log("Sign-In Failed with error " + error);
    }
  });
}

void PlayGamesController::LogOut() {
  engine::Ref<PlayGamesController> self(*this);
  GameServices::Current().SignOut([self](bool success, const std::string& error) {
    // Only a confirmed sign-out clears the flag; after a failed one the player still counts as
    // logged in, in the save store too.
    if (success) {
      if (self) self->SetLoggedIn(false);
      return;
    }
    Debug::Log("Request to signout local user failed.");
    LogErrorText(error);
  });
}

void PlayGamesController::UnlockAchievement(const std::string& id) {
  // The id is captured by value because the caller's string may be gone when the answer arrives.
  GameServices::Current().ReportAchievementProgress(
      id, 100.0, [id](bool success, const std::string& error) {
        if (success) return;
        Debug::LogError("Request to report progress of achievement with GID= " + id + " failed.");
        Debug::LogError("Error= " + error + ".");
      });
}

void PlayGamesController::SetAchievementToStep(const std::string& id, int stepToSet) {
  const int steps = GameServices::Current().StepsToComplete(id);
  if (steps <= 0) {
    // A per-cent value of unknown steps would be infinite; the configuration lacks the entry.
    Debug::LogError("Request to report progress of achievement with GID= " + id + " failed.");
    Debug::LogError("Error= the game-services configuration gives it no number of steps.");
    return;
  }
  // The cast prevents integer division: 3 of 8 steps gives 37.5, where whole numbers would give 0.
  const double percentage = static_cast<double>(stepToSet) / steps * 100.0;
  // With 200 steps, the first gives 0.5 and is dropped, the second gives 1 and is reported. Zero
  // and negative steps end here too.
  if (percentage < 1.0) return;
  GameServices::Current().ReportAchievementProgress(
      id, percentage, [id, percentage](bool success, const std::string& error) {
        if (success) return;
        Debug::LogError("Request to report progress of achievement with GID= " + id +
                        ", value= " + Number(percentage) + " failed.");
        Debug::LogError("Error= " + error + ".");
      });
}

void PlayGamesController::ShowAchievementsUI() {
  GameServices::Current().ShowAchievementsView([](const std::string& error) {
    Debug::Log("Achievements view dismissed.");
    if (!error.empty()) Debug::LogError("Error= " + error + ".");
  });
}

void PlayGamesController::ShowLeaderboardUI(const std::string& LeaderboardID) {
  ShowLeaderboardWithID(LeaderboardID);
}

void PlayGamesController::ShowLeaderboardUI() {
  ShowLeaderboardUI(kDefaultLeaderboard);
}

void PlayGamesController::PostToLeaderboard(int time, const std::string& LeaderboardID,
                                            std::function<void()> callback) {
  GameServices::Current().ReportScore(
      static_cast<std::int64_t>(time), LeaderboardID,
      [LeaderboardID, callback](bool success, const std::string& error) {
        if (!success) {
          Debug::Log("Request to report score to leaderboard with GID= " + LeaderboardID +
                     " failed.");
          LogErrorText(error);
        }
        // Runs after the error is logged; an empty callback is allowed.
        if (callback) callback();
      });
}

void PlayGamesController::LoadLeaderboards(
    const std::string& LeaderboardID,
    std::function<void(std::vector<platform::LeaderboardScore>)> callback,
    std::function<void(std::optional<platform::LeaderboardScore>)> playersCallback) {
  platform::Leaderboard leaderboard{LeaderboardID, 100, platform::LeaderboardUserScope::Global,
                                    platform::LeaderboardTimeScope::AllTime};
  GameServices::Current().LoadScores(
      leaderboard, [callback, playersCallback](std::vector<platform::LeaderboardScore> scores,
                                               std::optional<platform::LeaderboardScore> own,
                                               std::string error) {
        // Both callbacks run after a failure too, with whatever the service passed along. The
        // error text goes only to the log, so callers must cope with an empty list and a missing
        // own score.
        if (callback) callback(std::move(scores));
        if (playersCallback) playersCallback(std::move(own));
        if (!error.empty()) Debug::Log("Error at loading Leaderboards: " + error);
      });
}

void PlayGamesController::Authentificate(std::function<void()> onSuccess) {
  // Leaves the controller's flag alone and fires neither OnLogIn nor OnLogOut, so buttons
  // listening to those do not react.
  GameServices::Current().Authenticate([onSuccess](bool success, const std::string& error) {
    // Saved for either outcome and before onSuccess runs, so LastSessionAuthentificated already
    // gives the new result there.
    Save::SetBool(kLastSessionAuthentificated, success);
    if (!success) {
      Debug::Log("Sign-In Failed with error " + error);
      return;
    }
    if (onSuccess) onSuccess();
  });
}

void PlayGamesController::ReportScoreToLeaderboard(const std::string& globalLeaderboardID,
                                                   std::int64_t score) {
  GameServices::Current().ReportScore(
      score, globalLeaderboardID, [globalLeaderboardID](bool success, const std::string& error) {
        if (success) return;
        Debug::Log("Request to report score to leaderboard with GID= " + globalLeaderboardID +
                   " failed.");
        LogErrorText(error);
      });
}

void PlayGamesController::ShowLeaderboardWithID(const std::string& globalLeaderboardID) {
  GameServices::Current().ShowLeaderboardView(
      globalLeaderboardID, platform::LeaderboardTimeScope::AllTime, [](const std::string& error) {
        Debug::Log("Leaderboard view dismissed.");
        LogErrorText(error);
      });
}

bool PlayGamesController::IsAuthentificated() {
  // Asks the service directly, so the result can differ from loggedIn() until the controller has
  // handled an answer.
  return GameServices::Current().IsAuthenticated();
}

bool PlayGamesController::LastSessionAuthentificated() {
  return Save::GetBool(kLastSessionAuthentificated, true);
}

}  // namespace game
