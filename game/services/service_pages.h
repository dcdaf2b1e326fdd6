#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/game_services/service_views.h"

namespace game {

class VButton;

// A pill button of the game's pages (a round one without caption), its icon in colour.
VButton& PageButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 at, engine::Vector2 size, const std::string& icon,
                    const std::string& caption, std::function<void()> onClick);

// A page a game service opened over the game. `onClosed` runs once when the page goes: closed
// by the player, by the back key, or destroyed with its scene.
class ServicePage : public engine::Component {
 public:
  std::function<void()> onClosed;
  void Close();

 protected:
  void OnDestroy() override;
};

// The sign-in page of a service that asks the player for a name.
class SignInPage : public engine::Component {
 public:
  engine::Ref<engine::InputField> nameField;
  platform::SignInChosen chosen;

  // Signs in with the typed name; a blank name signs nobody in and the page stays.
  void Submit();
  void Cancel();

 protected:
  void OnDestroy() override;

 private:
  void Answer(std::optional<std::string> name);
};

// The leaderboard page: one leaderboard at a time, the arrows step through the others.
class LeaderboardPageView : public engine::Component {
 public:
  platform::LeaderboardBrowser browser;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> status;       // loading, empty or the service's error
  engine::Ref<engine::SceneObject> rows;  // the list's content
  int shown = -1;

  void Show(int index);
  void Step(int by) { Show(shown + by); }
  // Fills the list with `page` if it is still the one asked for.
  void Fill(int index, const platform::LeaderboardPage& page);
};

// The game's pages for the views of a desktop game service, drawn in the menus' style.
class ServicePages : public platform::ServiceViews {
 public:
  void ShowSignIn(const platform::SignInRequest& request, platform::SignInChosen chosen) override;
  void ShowAchievements(const std::string& serviceName, std::vector<platform::AchievementRow> rows,
                        std::function<void()> closed) override;
  void ShowLeaderboards(platform::LeaderboardBrowser browser,
                        std::function<void()> closed) override;

  // Names of the pages' root objects, for tests and tools that look for them.
  static constexpr const char* kSignIn = "SignInPage";
  static constexpr const char* kAchievements = "AchievementsPage";
  static constexpr const char* kLeaderboard = "LeaderboardPage";
};

}  // namespace game
