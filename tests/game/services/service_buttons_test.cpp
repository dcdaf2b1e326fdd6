/*
 * Checks that three kinds of button follow the login state held by one PlayGamesController. The
 * fixture creates the controller first. Each test then builds a button, lets a frame pass so that
 * it starts and subscribes, and changes the login through the controller, the button or a scripted
 * service answer. Login changes reach the buttons through the controller's events, so destroying a
 * button must also remove its subscriptions.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/services/google_play_login_only_button.h"
#include "game/services/leaderboard_button.h"
#include "game/services/play_games_button.h"
#include "game/services/play_games_controller.h"
#include "tests/support/game_services_fixture.h"

namespace {

using engine::SceneObject;
using game::PlayGamesController;

class ServiceButtonsTest : public testing_support::GameServicesTest {
 protected:
  // The controller exists before any button does, so buttons find it when they start. The scene
  // owns it, and the reference is only borrowed.
  ServiceButtonsTest()
      : controller(SceneObject::Create("PlayGames").AddComponent<PlayGamesController>()) {}
  PlayGamesController& controller;
};

TEST_F(ServiceButtonsTest, TheLeaderboardButtonIsUsableOnlyWhileLoggedIn) {
  SceneObject& object = SceneObject::Create("Leaderboard");
  auto& image = object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  button.targetGraphic = image;
  auto& leaderboard = object.AddComponent<game::LeaderboardButton>();
  leaderboard.button = button;
  Frames(1);
  EXPECT_FALSE(button.interactable());
  EXPECT_EQ(image.color, (engine::Color{1, 1, 1, 0.5882353f}));
  // The button reacts within this call, so no frame is needed before the checks.
  controller.SetLoggedIn(true);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(image.color, engine::Color::white());
  button.Press();
  Frames(1);
  ASSERT_EQ(service->leaderboardViews.size(), 1u);
  EXPECT_EQ(service->leaderboardViews[0].first, "default");
  // Destroyed at once instead of at the end of a frame, so the subscriber counts can be read on
  // the next lines.
  SceneObject::DestroyImmediate(&object);
  EXPECT_EQ(controller.OnLogIn.Count(), 0u) << "its subscriptions go with it";
  EXPECT_EQ(controller.OnLogOut.Count(), 0u);
}

TEST_F(ServiceButtonsTest, TheLoginOnlyButtonIsThereWhileLoggedOut) {
  SceneObject& object = SceneObject::Create("SignIn");
  auto& login = object.AddComponent<game::GooglePlayLoginOnlyButton>();
  int manual = 0;
  login.manualLoginEvent.Subscribe([&] { ++manual; });
  Frames(1);
  EXPECT_TRUE(object.activeSelf());
  login.Login();
  // The second press comes before a frame has passed, while the first login is still under way,
  // and must not announce again.
  login.Login();
  Frames(1);
  EXPECT_TRUE(controller.loggedIn());
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(manual, 1) << "pressed twice, announced once";
  // The object was inactive when this came, so its subscription has to outlive being switched off,
  // or the button could never return.
  controller.SetLoggedIn(false);
  EXPECT_TRUE(object.activeSelf());
  SceneObject::DestroyImmediate(&object);
  EXPECT_EQ(controller.OnLogIn.Count(), 0u);
}

// The switch shows the login, with the service's name after its text; a refused sign-in
// leaves it off.
TEST_F(ServiceButtonsTest, TheSignInSwitchFollowsTheLogin) {
  SceneObject& object = SceneObject::Create("Switch");
  auto& toggle = object.AddComponent<engine::Toggle>();
  auto& text = SceneObject::Create("Caption", &object).AddComponent<engine::Text>();
  auto& button = object.AddComponent<game::PlayGamesButton>();
  button.toggle = toggle;
  button.text = text;
  button.TextLogedIn = "Signed in to ";
  button.TextLogedOut = "Sign in to ";
  Frames(1);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(text.text, "Sign in to Scripted Games");
  // The service will refuse the next sign-in, as when the player cancels.
  service->authenticateAnswer = {false, "cancelled"};
  toggle.SetIsOn(true);
  Frames(1);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(controller.loggedIn());
  // The default answer lets the sign-in succeed.
  service->authenticateAnswer = {};
  toggle.SetIsOn(true);
  Frames(1);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(text.text, "Signed in to Scripted Games");
  // Switching off signs out. The count of exactly one also shows that the switch falling back
  // after the refusal did not call for a sign-out.
  toggle.SetIsOn(false);
  Frames(1);
  EXPECT_EQ(service->signOutCalls, 1);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(text.text, "Sign in to Scripted Games");
}

}  // namespace
