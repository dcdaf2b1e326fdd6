/*
 * Checks that the static play mode decides which layers of a level are active, that unlocking hard
 * mode is saved, and that the two popups react to a choice and to the saved progress. The tests
 * write the static and the saved values directly and build small scenes in code.
 */
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "game/core/save.h"
#include "game/level/hardmode_unlocked_popup.h"
#include "game/level/play_mode_popup.h"
#include "game/level/play_mode_switch.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::PlayMode;
using game::PlayModeSwitch;

class PlayModeTest : public testing_support::GameTest {};

TEST_F(PlayModeTest, LevelVariantsFollowTheModeWhenTheSwitchIsEnabled) {
  for (PlayMode mode : {PlayMode::easy, PlayMode::hard}) {
    PlayModeSwitch::playMode = mode;
    SceneObject* easyOnly = nullptr;
    SceneObject* hardOnly = nullptr;
    engine::Template level("Level", [&](SceneObject& root) {
      easyOnly = &SceneObject::Create("EasyLayer", &root);
      hardOnly = &SceneObject::Create("HardLayer", &root);
      auto& modeSwitch = root.AddComponent<PlayModeSwitch>();
      // The lists are filled inside the build function so that they are in place when the switch
      // is enabled and applies the mode.
      modeSwitch.onlyEasyTilemaps = {easyOnly};
      modeSwitch.onlyHardTilemaps = {hardOnly};
    });
    level.Instantiate();
    EXPECT_EQ(easyOnly->activeSelf(), mode == PlayMode::easy);
    EXPECT_EQ(hardOnly->activeSelf(), mode == PlayMode::hard);
  }
}

TEST_F(PlayModeTest, HardModeUnlockIsStored) {
  EXPECT_FALSE(PlayModeSwitch::IsHardModeEnabled());
  PlayModeSwitch::EnableHardMode();
  EXPECT_TRUE(PlayModeSwitch::IsHardModeEnabled());
  EXPECT_TRUE(game::Save::GetBool("HardModeEnabled"));
  EXPECT_EQ(game::PlayModeName(PlayMode::hard), "hard");
}

TEST_F(PlayModeTest, PopupSetsTheModeThenRunsTheCallback) {
  SceneObject& object = SceneObject::Create("Popup");
  // Starting inactive lets the later check prove that AskForMode is what opens the popup.
  object.SetActive(false);
  auto& popup = object.AddComponent<game::PlayModePopup>();
  PlayMode seen = PlayMode::easy;
  // The callback copies the mode at the moment it runs, so seen turns hard only if PlayHard sets
  // the mode first. It stays registered, which is why PlayEasy can run it again.
  popup.AskForMode([&] { seen = PlayModeSwitch::playMode; });
  EXPECT_TRUE(object.activeSelf());
  popup.PlayHard();
  EXPECT_EQ(seen, PlayMode::hard);
  popup.PlayEasy();
  EXPECT_EQ(seen, PlayMode::easy);
}

TEST_F(PlayModeTest, UnlockPopupShowsOnceAfterWorldThree) {
  int shown = 0;
  auto makePopup = [&] {
    engine::Template host("Host", [&](SceneObject& root) {
      auto& popup = root.AddComponent<game::HardmodeUnlockedPopup>();
      popup.popupTemplate = engine::Template("Unlocked", [&](SceneObject&) { ++shown; });
    });
    host.Instantiate();
  };
  game::Save::SetInt("WorldsCleared", 2);
  makePopup();
  EXPECT_EQ(shown, 0);
  game::Save::SetInt("WorldsCleared", 3);
  makePopup();
  // The second host finds the flag saved by the first, so shown stays at 1 although three worlds
  // are still cleared.
  makePopup();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(game::Save::GetBool("HardmodeUnlockedPopup"));
}

}  // namespace
