#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a desktop provider asks the game to draw in its place: the sign-in page and the
// achievements and leaderboard views. The game draws them in its own style; the provider owns
// what they show. Main thread only.

struct SignInRequest {
  std::string serviceName;
  std::string suggestedAlias;              // the last profile's alias, or the account's name
  std::vector<std::string> knownProfiles;  // aliases of the profiles already on this machine
};
// The alias the player signs in with, or nothing when they closed the page.
using SignInChosen = std::function<void(std::optional<std::string> alias)>;

struct AchievementRow {
  std::string title;
  std::string description;
  std::string icon;  // art file relative to the asset folder
  int steps = 1;     // more than one: an increasing achievement, shown with its progress
  int stepsDone = 0;
  bool unlocked = false;
};

struct LeaderboardRow {
  int rank = 0;
  std::string name;
  std::int64_t value = 0;
  bool own = false;  // the signed-in player's row
};

struct LeaderboardPage {
  std::string title;
  std::vector<LeaderboardRow> rows;  // best first, at most 100
  std::string error;                 // why the rows could not be read, empty when they could
};

// The leaderboards a view can step through; `load` fills page `index` on a later frame.
struct LeaderboardBrowser {
  std::string serviceName;
  std::vector<std::string> titles;
  int first = 0;  // the page that opens
  std::function<void(int index, std::function<void(LeaderboardPage)> shown)> load;
};

class ServiceViews {
 public:
  virtual ~ServiceViews() = default;
  virtual void ShowSignIn(const SignInRequest& request, SignInChosen chosen) = 0;
  // `closed` runs once when the page goes, also when its scene is unloaded under it.
  virtual void ShowAchievements(const std::string& serviceName, std::vector<AchievementRow> rows,
                                std::function<void()> closed) = 0;
  virtual void ShowLeaderboards(LeaderboardBrowser browser, std::function<void()> closed) = 0;
};

}  // namespace platform
