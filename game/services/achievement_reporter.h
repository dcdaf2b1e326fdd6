#pragma once

#include <functional>
#include <string>

namespace game {

// Where achievements report to the game services. Empty until the game-services controller
// installs itself, so that local progress never depends on a login.
struct AchievementReporter {
  static inline std::function<void(const std::string& gpgsId)> unlock;
  static inline std::function<void(const std::string& gpgsId, int step)> setToStep;
  // Whether the player is logged in to the game services; false while nothing is installed.
  static inline std::function<bool()> loggedIn;
  static void ResetStaticsForTesting() {
    unlock = nullptr;
    setToStep = nullptr;
    loggedIn = nullptr;
  }
};

}  // namespace game
