/*
 * Builds the popup that lets the player choose between the cloud's save and the local one, and
 * checks its figures, its callbacks and its closing. The local figures come from the store and its
 * managers, which the fixture prepares, while the cloud figures come from the record's JSON. A
 * choice is made by invoking a button's click event, and counters show which callback ran.
 */
#include "game/persistence/popup_choose_save_state.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/economy/sugar_management.h"
#include "game/scenes/save_state_popup.h"
#include "tests/support/game_fixture.h"

namespace game {
namespace {

// The choice between the cloud's copy and this device's. PT_MENU_SHOTS=DIR keeps a picture.
class PopupChooseSaveStateTest : public testing_support::GameTest {
 protected:
  PopupChooseSaveStateTest() {
    render = &engine->AddSystem(std::make_unique<engine::RenderSystem>());
    // The amounts are stored before the managers are created, so these have 40 and 3 to find when
    // they wake.
    Save::SetInt(CoinManagement::PreferenceName, 40);
    Save::SetInt(SugarManagement::PreferenceName, 3);
    engine::SceneObject& managers = engine::SceneObject::Create("Managers");
    managers.AddComponent<CoinManagement>();
    managers.AddComponent<SugarManagement>();
    Frames(1);
  }

  // The record and both callbacks are set before SetValues, which fills the texts from the record.
  PopupChooseSaveState& Open(const std::string& data) {
    PopupChooseSaveState& popup = BuildChooseSaveStatePopup();
    popup.databaseData = PlayerData("player", "12/24/2026 3:04:05 PM", data);
    popup.onChooseDatabase = [this] { ++chosenCloud; };
    popup.onChooseLocal = [this] { ++chosenLocal; };
    popup.SetValues();
    Frames(1);
    return popup;
  }

  engine::RenderSystem* render = nullptr;
  int chosenCloud = 0;
  int chosenLocal = 0;
};

TEST_F(PopupChooseSaveStateTest, ShowsBothCopiesFiguresAndClosesOnAChoice) {
  // A weak reference, because the popup is destroyed within this test and the last check asks
  // whether it has gone.
  engine::Ref<PopupChooseSaveState> popup(
      Open(R"({"intData":{"keys":["Coins","Sugar"],"values":[250,7]}})"));
  EXPECT_EQ(popup->textCloudCoins->text, "250");
  EXPECT_EQ(popup->textCloudSugar->text, "7");
  EXPECT_EQ(popup->textLocalCoins->text, "40");
  EXPECT_EQ(popup->textLocalSugar->text, "3");
  EXPECT_FALSE(popup->textCloudLastSync->text.empty());
  if (const char* dir = std::getenv("PT_MENU_SHOTS")) {
    render->SaveScreenshot(std::string(dir) + "/choose_save_state.png");
  }
  popup->buttonDB->onClick.Invoke();
  // The frame gives the destruction time to take effect before the reference is tested.
  Frames(1);
  EXPECT_EQ(chosenCloud, 1);
  EXPECT_EQ(chosenLocal, 0);
  EXPECT_FALSE(popup) << "the popup stays open after the choice";
}

TEST_F(PopupChooseSaveStateTest, ACloudStoreWithoutTheKeysShowsZero) {
  // The JSON is valid but names neither currency, so zero is what a missing key shows, not a
  // parsing failure.
  engine::Ref<PopupChooseSaveState> popup(Open(R"({"intData":{"keys":[],"values":[]}})"));
  EXPECT_EQ(popup->textCloudCoins->text, "0");
  EXPECT_EQ(popup->textCloudSugar->text, "0");
  popup->buttonLocal->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(chosenLocal, 1);
}

}  // namespace
}  // namespace game
