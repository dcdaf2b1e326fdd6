/*
 * Plays one long session of the whole game, headless: win coins in a level, spend them in the
 * shop, buy a coin pack, then enter the level again in the new skin. The steps depend on each
 * other, since the coins won pay for the skin and the skin bought is what the last level must
 * show. Input goes in as taps, with direct state changes between menu pages, and frames are run
 * after each change so that animations and scene loads can finish. The ASSERT checks guard what
 * later steps need.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/purchases_setup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/level/goal_menu.h"
#include "game/level/player_fall_menu.h"
#include "game/menus/menu_states.h"
#include "game/player/player.h"
#include "game/player/playerfactory.h"
#include "game/player/sprite_swapper.h"
#include "game/scenes/build_list.h"
#include "game/services/achievement.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_rotating_disc.h"
#include "game/shop/shop_window.h"
#include "tests/support/menu_input.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using testing_support::InAnyScene;

// The whole game in this process, headless, on its own data folder, with a replay for the
// levels it plays.
class ShopRun : public testing_support::WholeGame {
 public:
  ShopRun(const std::filesystem::path& folder, const std::string& replay)
      : WholeGame(folder, replay) {
    // Set once the base class has built the game but before the test loads a scene, so the first
    // scene already finds these values in the save.
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
  }
  // Used at the start and again after leaving a level. A menu scene that is absent or still
  // loading counts as not ready, and so does one without its MenuStates; the wait ends at a limit
  // of 60 * 20 = 1200.
  bool MenuLoaded() {
    return driver.RunUntil(
        [] {
          engine::Scene* menu = engine::SceneManager::GetSceneByBuildIndex(1);
          return menu && menu->isLoaded() && game::MenuStates::instance;
        },
        60 * 20);
  }
  bool LevelCleared() {
    return driver.RunUntil(
        [] {
          auto* goal = InAnyScene<game::GoalMenu>();
          // The goal menu may exist while hidden, so only an active one means that the replay has
          // reached the goal.
          return goal && goal->gameObject().activeInHierarchy();
        },
        60 * 60);
  }
};

// Looks up the part before the first slash by name and hands the rest to FindChild whole:
// "ShopCanvas/ShopPage/Skins" becomes "ShopCanvas", then "ShopPage/Skins". It throws rather than
// returning null, so callers can use the result directly and a wrong path fails the test with its
// name.
SceneObject& Find(const std::string& path) {
  const std::size_t slash = path.find('/');
  SceneObject* object = SceneObject::Find(path.substr(0, slash));
  // Without the npos check, slash + 1 would wrap to 0 and the object would be searched for a child
  // with its own name.
  if (object && slash != std::string::npos) object = object->FindChild(path.substr(slash + 1));
  if (!object) throw std::runtime_error("no " + path + " in the scene");
  return *object;
}

class ShopMenuTest : public ::testing::Test {
 protected:
  testing_support::TempFolder data{"pt-shop"};
  // Refers into data, so data has to be declared first.
  const std::filesystem::path& folder = data.path;
  engine::LogCapture log;
};

// A player clears the first level, opens the shop from the main page, buys the sunset skin
// with the coins won, and plays the level again wearing it.
TEST_F(ShopMenuTest, BuyASkinWithCoinsWonAndWearItInALevel) {
  // The replay is for the same level that is tapped below.
  ShopRun run(folder, game::AssetPath::Of("levels/w1/replays/W1R1L1.easy.json"));
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(run.MenuLoaded());
  run.Frames(30);
  game::MenuStates::instance->setState(game::MenuStates::MenuState::Selection);
  run.Frames(90);
  SceneObject& level =
      Find("SelectionPage/WorldMap/Viewport/Worlds/World1/World 1 Region 1 Level 1");
  run.Tap(level);
  ASSERT_TRUE(run.LevelCleared());
  // Read before leaving the level; the price check after the purchase counts from this balance.
  const int won = game::CoinManagement::Instance()->GetCount();
  ASSERT_GE(won, 60) << "the first level pays for the first skin";
  InAnyScene<game::GoalMenu>()->leaveButton->Press();
  ASSERT_TRUE(run.MenuLoaded());
  run.Frames(30);
  game::MenuStates::instance->setState(game::MenuStates::MenuState::Main);
  run.Frames(90);

  run.Tap(Find("MainPage/Shop"));
  SceneObject& page = Find("ShopCanvas/ShopPage");
  ASSERT_TRUE(page.activeInHierarchy());
  EXPECT_FALSE(Find("MenuCanvas/MenuHolder").activeSelf()) << "the pages step aside";
  // This pointer is used again after the shop closes, so the shop may hide the figure but not
  // destroy it.
  auto* figure = InAnyScene<game::PlayerFallMenu>();
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->gameObject().activeInHierarchy()) << "the falling figure over the shop";
  EXPECT_FALSE(figure->fakePlayerUp->activeInHierarchy()) << "a copy of it over the shop";
  run.Frames(90);
  EXPECT_NE(SceneObject::Find("Player"), nullptr) << "the live preview runs";
  SceneObject& skins = Find("ShopCanvas/ShopPage/Skins");
  EXPECT_TRUE(skins.activeSelf()) << "the shop opens on the skins";
  EXPECT_FALSE(Find("ShopCanvas/ShopPage/Skins/Skin dasher nightfall").activeSelf())
      << "skins of other characters stay hidden";
  SceneObject& sunset = Find("ShopCanvas/ShopPage/Skins/Skin runner sunset");
  EXPECT_EQ(sunset.GetComponent<game::ShopItem>()->originalPriceText->text, "60¢");
  // The first tap only asks for confirmation; the second one pays.
  run.Tap(sunset);
  EXPECT_EQ(sunset.GetComponent<game::ShopItem>()->text->text, "Sure?");
  run.Shot("shop_skins.png");
  run.Tap(sunset);
  EXPECT_EQ(game::CoinManagement::Instance()->GetCount(), won - 60);
  EXPECT_TRUE(game::Save::GetBool("Skin-0-1"));
  // Buying also puts the skin on, with no further tap.
  EXPECT_EQ(game::Playerfactory::GetSkinType(), 1);
  EXPECT_TRUE(game::Achievement::instance->Shut_up_and_take_my_money.GetValue());

  // A tap on the disc's left-hand sector turns the characters to the bottom.
  auto* disc = Find("ShopCanvas/ShopPage/Disc").GetComponent<game::ShopRotatingDisc>();
  const engine::Rect r = disc->myTransform->ScreenRect();
  // The point lies 0.3 of the width left of the centre and 0.2 of the height below it. On a square
  // disc that is about 56 degrees round from straight down, past the 36 degrees that half of the
  // bottom sector covers, so it falls in area 4.
  run.TapAt({r.x + r.width * 0.2f, r.y + r.height * 0.3f});
  run.Frames(60);
  EXPECT_EQ(disc->CurrentArea, 4);
  // Areas 2 and 5 are selected by number here, as the tap above has already covered the pointer
  // path.
  disc->SetToArea(2);
  run.Frames(90);
  EXPECT_TRUE(Find("ShopCanvas/ShopPage/Characters").activeSelf());
  run.Shot("shop_characters.png");
  disc->SetToArea(5);
  run.Frames(90);
  EXPECT_TRUE(Find("ShopCanvas/ShopPage/Items/pt.coins_1000").activeInHierarchy())
      << "the items sell coin packs for money too";
  run.Shot("shop_items.png");

  // A coin pack bought for money: the test purchase card, then the coins fly into the wallet.
  const int beforePack = game::CoinManagement::Instance()->GetCount();
  run.Tap(Find("ShopCanvas/ShopPage/Items/pt.coins_1000/Buy"));
  run.Frames(10);
  run.Shot("shop_purchase_card.png");
  run.Tap(Find("PurchaseCard/Confirm/Card/Buy"));
  EXPECT_EQ(game::CoinManagement::Instance()->GetCount(), beforePack) << "paid before the shower";
  // Counted from the confirmation, 62 frames catch the coins in flight, 60 more see them paid, and
  // another 90 see the wallet gone. Changing the length of the shower means changing these
  // numbers.
  run.Frames(62);
  EXPECT_TRUE(Find("Purchases/Wallet").activeInHierarchy()) << "no wallet for the coins to fly to";
  run.Shot("shop_coins_flying.png");
  run.Frames(60);
  EXPECT_EQ(game::CoinManagement::Instance()->GetCount(), beforePack + 1000);
  run.Frames(90);
  EXPECT_FALSE(Find("Purchases/Wallet").activeInHierarchy()) << "the wallet stays after the coins";

  run.Back();
  EXPECT_FALSE(page.activeInHierarchy());
  EXPECT_TRUE(Find("MenuCanvas/MenuHolder").activeSelf());
  EXPECT_TRUE(figure->gameObject().activeInHierarchy()) << "the figure falls again";
  EXPECT_TRUE(figure->fakePlayerUp->activeInHierarchy());
  // This matters for the wait further down too: a preview left behind would pass for the level's
  // player.
  EXPECT_EQ(SceneObject::Find("Player"), nullptr) << "the preview goes with the shop";

  game::MenuStates::instance->setState(game::MenuStates::MenuState::Selection);
  run.Frames(90);
  run.Tap(Find("SelectionPage/WorldMap/Viewport/Worlds/World1/World 1 Region 1 Level 1"));
  // The level loads over several frames, so wait for its player instead of a fixed count.
  ASSERT_TRUE(run.driver.RunUntil([] { return SceneObject::Find("Player") != nullptr; }, 60 * 20));
  run.Frames(300);
  auto* player = SceneObject::Find("Player")->GetComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->spriteSwapperSkin);
  // The swapper's animation name shows that the purchase reached the level, not just the save.
  EXPECT_EQ(player->spriteSwapperSkin->ani.name, "sunset");
  run.Shot("shop_level_wearing_sunset.png");
}

}  // namespace
