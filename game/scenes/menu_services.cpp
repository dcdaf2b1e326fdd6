#include "game/scenes/menu_services.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/menus/v_button.h"
#include "game/services/achievements_button.h"
#include "game/services/google_play_login_only_button.h"
#include "game/services/leaderboard_button.h"
#include "game/services/play_games_button.h"
#include "game/services/service_pages.h"

namespace game {
namespace {

constexpr engine::Vector2 kTopRight{1, 1}, kBottomLeft{0, 0};
// The corner buttons of the pages: from the page's corner to the button's corner. The options
// button holds the top-right corner; these line up to its left, clear of the sugar count in
// the top-left corner.
constexpr engine::Vector2 kCorner{-130, -120};
constexpr float kRound = 170, kSpacing = 200;

template <class T>
void LoginEnabled(engine::SceneObject& page, const char* name, float x, const char* icon) {
  VButton& button =
      PageButton(page, name, kTopRight, {x, kCorner.y}, {kRound, kRound}, icon, "", nullptr);
  button.pitchVariance = 0.1f;
  button.gameObject().AddComponent<T>().button = button;
}

}  // namespace

void BuildServiceButtons(engine::SceneObject& page) {
  LoginEnabled<LeaderboardButton>(page, "Leaderboard", kCorner.x - kSpacing, "icon_podium");
  LoginEnabled<AchievementsButton>(page, "Achievements", kCorner.x - 2 * kSpacing, "icon_medal");
  VButton& signIn = PageButton(page, "SignIn", kBottomLeft, {60, 40}, {440, 120}, "icon_profile",
                               "Sign in", nullptr);
  auto& login = signIn.gameObject().AddComponent<GooglePlayLoginOnlyButton>();
  engine::Ref<GooglePlayLoginOnlyButton> self(login);
  signIn.onClick.Subscribe([self] {
    if (self) self->Login();
  });
}

void MakeSignInSwitch(engine::Toggle& toggle) {
  engine::SceneObject& row = toggle.gameObject();
  auto& button = row.AddComponent<PlayGamesButton>();
  button.toggle = toggle;
  button.TextLogedIn = "Signed in to ";
  button.TextLogedOut = "Sign in to ";
  // The row's icon in its colours while signed in, faded while not.
  button.ColorLogedIn = engine::Color::white();
  button.ColorLogedOut = {1, 1, 1, 0.45f};
  if (engine::SceneObject* caption = row.FindChild("Caption"))
    button.text = caption->GetComponent<engine::Text>();
  if (engine::SceneObject* icon = row.FindChild("Icon"))
    button.image = icon->GetComponent<engine::Image>();
}

}  // namespace game
