/*
 * Test double for the platform's sign-in, achievement and leaderboard pages: each call records its
 * arguments and runs its callback before returning. A test sets `name` first and reads the other
 * fields afterwards.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_services/service_views.h"

namespace testing_support {

// Plays the player at the sign-in page: answers with the next name, or closes the page.
class ScriptedPages : public platform::ServiceViews {
 public:
  std::optional<std::string> name;
  int signIns = 0;
  platform::SignInRequest lastRequest;
  std::vector<platform::AchievementRow> achievements;
  platform::LeaderboardBrowser browser;

  void ShowSignIn(const platform::SignInRequest& request, platform::SignInChosen chosen) override {
    // Recorded before `chosen` runs, so the callback already sees this request and the raised
    // count.
    ++signIns;
    lastRequest = request;
    chosen(name);
  }
  void ShowAchievements(const std::string&, std::vector<platform::AchievementRow> rows,
                        std::function<void()> closed) override {
    achievements = std::move(rows);
    closed();
  }
  void ShowLeaderboards(platform::LeaderboardBrowser b, std::function<void()> closed) override {
    browser = std::move(b);
    closed();
  }
};

}  // namespace testing_support
