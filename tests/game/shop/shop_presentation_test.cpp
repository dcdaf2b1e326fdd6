/*
 * Checks what the shop shows: the coin and countdown texts, the sector arithmetic of the rotating
 * disc, the cover over characters not yet met, and the coin counter. The text and sector functions
 * are called directly with plain values. The rest runs on small hand-built scenes, where
 * components are wired first and then given frames, or switched on, to react to the save and to
 * coin changes.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/shop/character_shop_reveal.h"
#include "game/shop/menu_coin.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_rotating_disc.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::Save;

// The separator goes in once, however long the number: 1234567 becomes "1234.567". The sign
// doesn't count as a digit, so -500 stays without one.
TEST(MenuCoinText, OneSeparatorBeforeTheLastThreeDigits) {
  for (const auto& [balance, text] : {std::pair{0, "0"},
                                      {999, "999"},
                                      {1000, "1.000"},
                                      {-1500, "-1.500"},
                                      {-500, "-500"},
                                      {1234567, "1234.567"}})
    EXPECT_EQ(game::CoinBalanceText(balance), text);
}

TEST(MenuCoinText, CountdownShowsTheMinutesPartOnly) {
  EXPECT_EQ(game::BoostCountdownText(2 * 60 + 5), "2:05");
  // 3720 seconds are 62 minutes; the full hour is dropped and 2:00 is left.
  EXPECT_EQ(game::BoostCountdownText(3600 + 2 * 60), "2:00");
  EXPECT_EQ(game::BoostCountdownText(59), "0:59");
}

TEST(DiscArea, TapsMapToSectors) {
  // Straight below the centre at rest: the middle one of five sectors.
  EXPECT_EQ(game::DiscTapArea({0, -100}, 0, 5), 3);
  // Left of the centre lies counterclockwise-negative: the sector after it.
  EXPECT_EQ(game::DiscTapArea({-100, -30}, 0, 5), 4);
  // The mirror image of the tap before: sector numbers fall towards the right and rise towards the
  // left.
  EXPECT_EQ(game::DiscTapArea({100, -30}, 0, 5), 2);
  // Turned by one sector, the same tap lands one sector on.
  EXPECT_EQ(game::DiscTapArea({0, -100}, 72, 5), 4);
  EXPECT_EQ(game::DiscArea(0, 5), 3);
  // Each sector spans 72 degrees and sector 3 is centred at 0, so half a turn falls exactly on the
  // border between 5 and 1. The border counts as 1.
  EXPECT_EQ(game::DiscArea(-180, 5), 1);
}

class ShopPresentationTest : public testing_support::GameTest {
 protected:
  game::ShopRotatingDisc& Disc() {
    SceneObject& object = SceneObject::Create("Disc");
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Gives the disc a radius of 400, which decides which taps below count as outside.
    rect.sizeDelta = {800, 800};
    auto& disc = object.AddComponent<game::ShopRotatingDisc>();
    disc.myTransform = rect;
    disc.rotateSpeed = 360;
    return disc;
  }
};

TEST_F(ShopPresentationTest, ATapTurnsTheDiscToTheSectorAndOutsideOnlyLogs) {
  game::ShopRotatingDisc& disc = Disc();
  int changes = 0;
  disc.AreaChanged.Subscribe([&] { ++changes; });
  // 500 from the centre, beyond the radius of 400.
  disc.TapAt({500, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "outside"));
  EXPECT_EQ(changes, 0);
  // About 316 from the centre, so inside. It lies some 108.4 degrees round from straight down,
  // just past the border at 108 between sectors 2 and 1.
  disc.TapAt({300, 100});
  EXPECT_EQ(disc.CurrentArea, 1);
  EXPECT_FALSE(disc.direction);
  EXPECT_EQ(changes, 1);
  // Sector 1 is two sectors before the one at rest: -2 * 72 = -144, which is 216 as a positive
  // angle.
  EXPECT_FLOAT_EQ(disc.rotateTo, 216);
  // Stops partway on purpose. At 60 frames a second and 360 degrees a second, 20 frames turn 120
  // degrees: backwards that gives 240, forwards it would give only 120.
  Frames(20);
  // The short way round: back by 144 degrees, not on by 216.
  EXPECT_GT(disc.Rotation(), 216);
  Frames(60);
  EXPECT_NEAR(disc.Rotation(), 216, 0.01);
  // The same spot that means sector 3 at rest now means sector 1, which is already selected, so no
  // change is announced.
  disc.TapAt({0, -100});
  EXPECT_EQ(disc.CurrentArea, 1) << "the selected sector sits at the bottom";
  EXPECT_EQ(changes, 1);
}

TEST_F(ShopPresentationTest, TheShopOpensOnTheCharactersWhenOneWasMetButNotBought) {
  Save::SetBool("Base-1-available", true);
  game::ShopRotatingDisc& disc = Disc();
  disc.CurrentArea = 3;
  SceneObject& holder = SceneObject::Create("Hint");
  // The holder is inactive while the hint is added, so the hint wakes with its disc already wired.
  holder.SetActive(false);
  holder.AddComponent<game::ShopCharacterHint>().shopRotating = disc;
  holder.SetActive(true);
  EXPECT_EQ(disc.CurrentArea, 2);

  // The character still counts as met but is now bought too, so the hint must leave the disc where
  // it is.
  Save::SetBool("Base-1", true);
  disc.SetToArea(3);
  SceneObject& again = SceneObject::Create("Hint");
  again.SetActive(false);
  again.AddComponent<game::ShopCharacterHint>().shopRotating = disc;
  again.SetActive(true);
  EXPECT_EQ(disc.CurrentArea, 3);
}

TEST_F(ShopPresentationTest, AnUnmetCharacterIsCoveredAndCannotBeBought) {
  for (const bool met : {false, true}) {
    Save::SetBool("Base-2-available", met);
    SceneObject& entry = SceneObject::Create("Base2");
    auto& item = entry.AddComponent<game::ShopItem>();
    // Matches the number in the save key "Base-2-available".
    item.partID = 2;
    auto& reveal = entry.AddComponent<game::CharacterShopReveal>();
    reveal.shopItem = item;
    reveal.hideOverlay = SceneObject::Create("Cover", &entry);
    reveal.pricetag = SceneObject::Create("Price", &entry);
    reveal.button = entry.AddComponent<engine::Button>();
    // The reveal needs a frame to apply the saved state to the cover, price and button.
    Frames(1);
    EXPECT_EQ(reveal.hideOverlay->activeSelf(), !met);
    EXPECT_EQ(reveal.pricetag->activeSelf(), met);
    EXPECT_EQ(reveal.button->interactable(), met);
  }
}

TEST_F(ShopPresentationTest, TheCoinCounterShowsTheBoostWhileItRuns) {
  auto& coins = SceneObject::Create("Coins").AddComponent<game::CoinManagement>();
  coins.AddCoins(1500);
  SceneObject& counter = SceneObject::Create("MenuCoin");
  auto& menuCoin = counter.AddComponent<game::MenuCoin>();
  menuCoin.coinsText = SceneObject::Create("Count", &counter).AddComponent<engine::Text>();
  menuCoin.boostPanel = SceneObject::Create("Boost", &counter);
  menuCoin.boostText =
      SceneObject::Create("Left", &*menuCoin.boostPanel).AddComponent<engine::Text>();
  Frames(1);
  EXPECT_EQ(menuCoin.coinsText->text, "1.500");
  EXPECT_FALSE(menuCoin.boostPanel->activeSelf());
  coins.SetDoubleCoinBoost(std::chrono::seconds(125));
  Frames(2);
  EXPECT_TRUE(menuCoin.boostPanel->activeSelf());
  // 125 seconds are 2:05, but the clock may tick before the text is read, so 2:04 passes as well.
  EXPECT_TRUE(menuCoin.boostText->text == "2:04" || menuCoin.boostText->text == "2:05")
      << menuCoin.boostText->text;
  coins.AddCoins(-600);
  // No frame runs in between, so the counter has to follow the balance change itself rather than
  // wait for its next update.
  EXPECT_EQ(menuCoin.coinsText->text, "900");
}

}  // namespace
