/*
 * Follows race mode through the parts that share it: the login controller decides whether the
 * toggle can be used, the toggle starts and ends the mode in the race manager, and the manager's
 * Begin and End signals show or hide the overlays on the main page and the map. Build sets up the
 * services before the interface, because the toggle takes its start value from them. Tests then
 * change one part and check the others, counting the signals to catch missing or repeated ones.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/toggle.h"
#include "game/menus/menu_states.h"
#include "game/ranked/overlay.h"
#include "game/ranked/race_manager.h"
#include "game/ranked/ranked_overlay_on_main.h"
#include "game/ranked/ranked_toggle.h"
#include "game/scenes/ranked_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/play_games_controller.h"
#include "tests/support/game_services_fixture.h"

namespace {

using engine::SceneObject;
using game::RaceManager;
using State = game::MenuStates::MenuState;

// The race switch and the two race marks as the menu builds them, with the race manager and the
// login controller of the background scene.
class RaceModeTest : public testing_support::GameServicesTest {
 protected:
  void Build(bool loggedIn, bool racing) {
    SceneObject& managers = SceneObject::Create("Managers");
    services = &managers.AddComponent<game::PlayGamesController>();
    race = &managers.AddComponent<RaceManager>();
    // Lets the manager and the controller start before login and race mode are set on them.
    Frames(1);
    services->SetLoggedIn(loggedIn);
    if (racing) race->BeginMode();
    // Subscribed after BeginMode, so starting out in race mode is not counted here; signals raised
    // while the interface starts up are.
    race->Begin.Subscribe([this] { ++begins; });
    race->End.Subscribe([this] { ++ends; });
    SceneObject& canvas = game::ui_kit::MakeCanvas("MenuCanvas");
    ribbon = &game::ranked_interface::BuildRaceOverlayOnMain(canvas);
    SceneObject& main = game::ui_kit::Fill(canvas, "MainPage");
    // Takes the ribbon, so the main page's overlay has to be built first.
    toggle = &game::ranked_interface::BuildRaceToggle(main, *ribbon);
    selection = &game::ui_kit::Fill(canvas, "SelectionPage");
    game::ranked_interface::BuildRaceOverlay(*selection);
    Frames(1);
  }
  // Looks at the whole parent chain, while the map check below reads the overlay's own flag and so
  // works even when its page is hidden.
  bool MainOverlayShown() const { return ribbon->gameObject().activeInHierarchy(); }
  bool MapOverlayShown() const { return selection->FindChild("RaceOverlay/Overlay")->activeSelf(); }
  void ExpectUsable(bool usable) {
    EXPECT_EQ(toggle->toggle->interactable(), usable);
    const float alpha = usable ? 1.0f : game::RankedToggle::kUnusableAlpha;
    for (const engine::Image* image : {toggle->image1.get(), toggle->image2.get()}) {
      EXPECT_FLOAT_EQ(image->color.a, alpha);
      // Being unusable shows in the alpha alone; a tint would change the red channel too.
      EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    }
  }

  game::PlayGamesController* services = nullptr;
  RaceManager* race = nullptr;
  game::RankedToggle* toggle = nullptr;
  engine::Button* ribbon = nullptr;
  SceneObject* selection = nullptr;
  int begins = 0, ends = 0;
};

TEST_F(RaceModeTest, WithoutALoginTheToggleCannotStartARace) {
  Build(false, false);
  ExpectUsable(false);
  EXPECT_FALSE(toggle->toggle->isOn());
  EXPECT_TRUE(toggle->image1->gameObject().activeSelf()) << "the off face shows";
  engine::PointerEventData click;
  // Goes through the click handler, as a player would, because that is where a toggle that is not
  // interactable has to refuse.
  toggle->toggle->OnPointerClick(click);
  EXPECT_FALSE(race->racingMode);
  EXPECT_EQ(begins, 0);
  EXPECT_FALSE(MainOverlayShown());
  EXPECT_FALSE(MapOverlayShown());

  // Nothing is rebuilt: the toggle has to react to the login while it is on screen.
  services->SetLoggedIn(true);
  ExpectUsable(true);
  toggle->toggle->SetIsOn(true);
  EXPECT_TRUE(race->racingMode);
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(toggle->image1->gameObject().activeSelf());
  EXPECT_TRUE(MainOverlayShown());
  EXPECT_TRUE(MapOverlayShown());
  // The off face was hidden, not given another picture, so it still carries its own sprite.
  EXPECT_EQ(toggle->image1sprite, toggle->image1->sprite);
}

// The menu opened again while racing, logged in or not since.
TEST_F(RaceModeTest, TheToggleStartsFromRaceModeAndTheLogin) {
  for (const bool loggedIn : {true, false}) {
    SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
    // Race mode is on both times; logged out, the toggle must start off and end the mode with it.
    Build(loggedIn, true);
    EXPECT_EQ(toggle->toggle->isOn(), loggedIn);
    EXPECT_EQ(race->racingMode, loggedIn) << "race mode follows the toggle's start value";
    EXPECT_EQ(MapOverlayShown(), loggedIn);
    ExpectUsable(loggedIn);
    // Both roots go at once, so that the next pass does not find or notify objects of this one.
    for (SceneObject* root : {SceneObject::Find("Managers"), SceneObject::Find("MenuCanvas")})
      SceneObject::DestroyImmediate(root);
    begins = ends = 0;
  }
}

TEST_F(RaceModeTest, LoggingOutWhileRacingSwitchesEverythingOffOnce) {
  Build(true, false);
  toggle->toggle->SetIsOn(true);
  ASSERT_TRUE(race->racingMode);
  // Sets off the whole chain: the toggle goes off, race mode ends and the overlays hide.
  services->SetLoggedIn(false);
  EXPECT_FALSE(race->racingMode);
  // Both the logout and the toggle going off lead to the end of the mode, yet listeners must hear
  // of it once.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(toggle->toggle->isOn());
  EXPECT_TRUE(toggle->image1->gameObject().activeSelf());
  ExpectUsable(false);
  EXPECT_FALSE(MainOverlayShown());
  EXPECT_FALSE(MapOverlayShown());
}

TEST_F(RaceModeTest, TheToggleOnAgainRefreshesTheListenersWithoutAChange) {
  Build(true, true);
  ASSERT_TRUE(toggle->toggle->isOn());
  // Drops whatever Build caused, so that the count covers the call below alone.
  begins = 0;
  // Calls the handler directly, because the toggle is already on and its value does not change.
  toggle->OnToggle(true);
  EXPECT_EQ(begins, 1) << "every listener lays itself out again";
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(race->racingMode);
  EXPECT_TRUE(MainOverlayShown());
  EXPECT_TRUE(MapOverlayShown());
}

TEST_F(RaceModeTest, TheMainOverlayShowsOnlyOnTheMainPage) {
  Build(true, true);
  // Main comes last, which shows that the overlay returns after being hidden and leaves the ribbon
  // visible for the click below.
  for (const State state : {State::Selection, State::Settings, State::Main}) {
    game::MenuStates::SetStateSilent(state);
    // The overlay gets one frame to follow the new state.
    Frames(1);
    EXPECT_EQ(MainOverlayShown(), state == State::Main) << static_cast<int>(state);
    EXPECT_TRUE(MapOverlayShown());
  }
  ribbon->onClick.Invoke();
  ASSERT_EQ(service->leaderboardViews.size(), 1u) << "the ribbon opens the race leaderboards";
  EXPECT_EQ(service->leaderboardViews[0].first, "default");
}

}  // namespace
