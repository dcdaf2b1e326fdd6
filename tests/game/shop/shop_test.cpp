/*
 * Exercises the shop the way taps drive it: the first tap on a part asks, a second one within two
 * seconds takes the coins, saves the ownership and puts the part on. The fixture starts the
 * managers for one frame; tests of shop entries then build them with Entry, run another frame and
 * tap. Entries share the coins and one discount, which a purchase resets to 0. Usable items take a
 * shorter path, bought in one tap and counted in the save instead of owned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/player/playerfactory.h"
#include "game/services/achievement.h"
#include "game/shop/item_management.h"
#include "game/shop/set_shop_discount.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_useable.h"
#include "game/shop/shop_management.h"
#include "game/shop/unlock_costume.h"
#include "platform/analytics/analytics_service.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::PlayerPart;
using game::Save;
using game::ShopItem;

struct Event {
  std::string name;
  platform::AnalyticsParameters parameters;
};

// Analytics takes ownership of the recorder when it is installed, so the events go into a vector
// that the test keeps and can still read.
class RecordingAnalytics : public platform::AnalyticsService {
 public:
  explicit RecordingAnalytics(std::vector<Event>& sink) : events(sink) {}
  void CustomEvent(const std::string& name, const platform::AnalyticsParameters& p) override {
    events.push_back({name, p});
  }
  // These record nothing, so the size of the sink counts custom events alone.
  void LevelStart(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelComplete(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelFail(const std::string&, const platform::AnalyticsParameters&) override {}
  void TutorialComplete(const platform::AnalyticsParameters&) override {}
  std::vector<Event>& events;
};

// The managers come first and get a frame of their own before any test adds an entry.
// ItemManagement needs no pointer here because the tests reach it through its static instance.
class ShopTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    SceneObject& managers = SceneObject::Create("Managers");
    achievements = &managers.AddComponent<game::Achievement>();
    coins = &managers.AddComponent<game::CoinManagement>();
    shop = &managers.AddComponent<game::ShopManagement>();
    factory = &managers.AddComponent<game::Playerfactory>();
    managers.AddComponent<game::ItemManagement>();
    Frames(1);
  }

  // An entry as the shop page builds it: price texts, the message button and its text.
  ShopItem& Entry(const std::string& name, PlayerPart part, int id, int price, int base = -1) {
    // The fields are filled before the caller runs a frame, so an entry never meets a frame half
    // built. The message object doubles as the button, which is why the tests read button for
    // whether a message is open and text for what it says. Only a skin passes a base; other parts
    // leave it at -1.
    SceneObject& object = SceneObject::Create(name);
    SceneObject& message = SceneObject::Create("Message", &object);
    auto& item = object.AddComponent<ShopItem>();
    item.playerPart = part;
    item.partID = id;
    item.SkinReferingToBase = base;
    item.originalPrice = price;
    item.button = message;
    item.text = message.AddComponent<engine::Text>();
    item.originalPriceText = SceneObject::Create("Price", &object).AddComponent<engine::Text>();
    item.discountPriceText = SceneObject::Create("Discount", &object).AddComponent<engine::Text>();
    item.priceTag = SceneObject::Create("PriceTag", &object);
    item.strikeThrough = SceneObject::Create("Strike", &object);
    return item;
  }
  // All three must agree: the purchase is pending, the message is visible and it holds the
  // question. The text alone would not do, as it says nothing about whether the message is still
  // open.
  static bool Asking(const ShopItem& item) {
    return item.pendingPurchase == 1 && item.button->activeSelf() && item.text->text == "Sure?";
  }

  game::Achievement* achievements = nullptr;
  game::CoinManagement* coins = nullptr;
  game::ShopManagement* shop = nullptr;
  game::Playerfactory* factory = nullptr;
};

// The fraction is dropped: 99 less 20 percent is 79.2 and gives 79. A discount of 0 must leave the
// price untouched.
TEST(DiscountedPrice, CutsTowardZero) {
  struct Case {
    int price;
    float discount;
    int expected;
  };
  for (const Case c :
       {Case{250, 0.2f, 200}, Case{250, 0.4f, 150}, Case{99, 0.2f, 79}, Case{99, 0.0f, 99}})
    EXPECT_EQ(game::DiscountedPrice(c.price, c.discount), c.expected)
        << c.price << " " << c.discount;
}

// Each grant adds 20 percent of the original price, not of the reduced one: 250 becomes 200, then
// 150, where compounding would give 160. The second grant reaches the limit and hides the panel.
TEST_F(ShopTest, TwoGrantsStackToFortyPercentAndHideThePanelUntilAPurchase) {
  coins->AddCoins(1000);
  ShopItem& tag = Entry("Tag2", PlayerPart::Tag, 2, 250);
  SceneObject& panel = SceneObject::Create("DiscountPanel");
  auto& grant = SceneObject::Create("Grant").AddComponent<game::SetShopDiscount>();
  grant.panel = panel;
  Frames(1);
  grant.SetDiscount();
  EXPECT_EQ(tag.GetCurrentPrice(), 200);
  EXPECT_EQ(tag.discountPriceText->text, "200¢");
  EXPECT_TRUE(panel.activeSelf());
  grant.SetDiscount();
  EXPECT_EQ(tag.GetCurrentPrice(), 150);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(grant.discountCounterAnalyticsOnly, 2);

  // The first tap asks and the second pays 150, leaving 850 of the 1000 coins. That purchase uses
  // up the discount, so the grant counter starts again at 0 and the panel returns.
  tag.OnClick();
  tag.OnClick();
  EXPECT_EQ(coins->GetCount(), 850);
  EXPECT_EQ(game::ShopManagement::discount(), 0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(game::SetShopDiscount::discountCounter, 0);
}

// With a discount of 0.2 the tag costs 200 instead of 250, so 300 coins leave 100. At 1.9 seconds
// the question must still be open, otherwise the second tap would only ask again.
TEST_F(ShopTest, SecondTapWithinTwoSecondsBuysEquipsAndRecords) {
  coins->AddCoins(300);
  std::vector<Event> events;
  platform::Analytics::Install(std::make_unique<RecordingAnalytics>(events));
  shop->SetDiscount(0.2f);
  ShopItem& tag = Entry("Tag2", PlayerPart::Tag, 2, 250);
  Frames(1);
  tag.OnClick();
  EXPECT_TRUE(Asking(tag));
  driver.RunSeconds(1.9);
  EXPECT_TRUE(Asking(tag));
  tag.OnClick();
  EXPECT_EQ(coins->GetCount(), 100);
  EXPECT_TRUE(tag.purchased);
  EXPECT_TRUE(Save::GetBool("Tag-2"));
  EXPECT_EQ(game::Playerfactory::GetIndex(PlayerPart::Tag), 2);
  EXPECT_EQ(game::ShopManagement::discount(), 0);
  EXPECT_TRUE(achievements->Shut_up_and_take_my_money.GetValue());
  EXPECT_FALSE(tag.priceTag->activeSelf());
  EXPECT_FALSE(tag.button->activeSelf());
  // Stops the test here when nothing was recorded, since reading the first element of an empty
  // vector is undefined. The count of one also shows that the tap which merely asked sent no
  // event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Shop_Item_Purchased");
  // The price is read after the purchase used the discount up.
  EXPECT_EQ(events[0].parameters,
            (platform::AnalyticsParameters{{"Type", std::string("Tag2")}, {"CurrentPrice", 250}}));

  // Owned: a tap wears it again and charges nothing.
  factory->SetPlayerTag(0);
  tag.OnClick();
  EXPECT_EQ(game::Playerfactory::GetIndex(PlayerPart::Tag), 2);
  EXPECT_EQ(coins->GetCount(), 100);
}

// At 2.1 seconds the pending purchase is forgotten, so the next tap counts as a first one. The
// coins would cover the price of 250, which leaves the expired question as the reason that nothing
// is bought.
TEST_F(ShopTest, AfterTwoSecondsTheQuestionClosesAndTheNextTapAsksAgain) {
  coins->AddCoins(300);
  ShopItem& base = Entry("Base1", PlayerPart::Base, 1, 250);
  Frames(1);
  base.OnClick();
  driver.RunSeconds(2.1);
  EXPECT_EQ(base.pendingPurchase, 0);
  EXPECT_FALSE(base.button->activeSelf());
  base.OnClick();
  EXPECT_TRUE(Asking(base));
  EXPECT_FALSE(base.purchased);
  EXPECT_EQ(coins->GetCount(), 300);
}

// One coin short of the price is the nearest refusal. The pending count stays at 0, so the second
// tap cannot pass for a confirmation.
TEST_F(ShopTest, NotEnoughCoinsShowsForTwoSecondsAndNeverBuys) {
  coins->AddCoins(249);
  ShopItem& base = Entry("Base1", PlayerPart::Base, 1, 250);
  Frames(1);
  base.OnClick();
  EXPECT_EQ(base.text->text, "Not enough Coins");
  EXPECT_EQ(base.pendingPurchase, 0);
  base.OnClick();
  EXPECT_FALSE(base.purchased);
  driver.RunSeconds(2.1);
  EXPECT_FALSE(base.button->activeSelf());
  EXPECT_EQ(coins->GetCount(), 249);
}

// Two questions may be open at once, and buying one item withdraws the other. The 900 coins left
// would pay for the first item, so its last tap fails to buy only because it has to ask again.
TEST_F(ShopTest, APurchaseClosesEveryOtherOpenQuestion) {
  coins->AddCoins(1000);
  ShopItem& first = Entry("Tag1", PlayerPart::Tag, 1, 100);
  ShopItem& second = Entry("Tag2", PlayerPart::Tag, 2, 100);
  Frames(1);
  first.OnClick();
  second.OnClick();
  second.OnClick();
  EXPECT_TRUE(second.purchased);
  EXPECT_EQ(first.pendingPurchase, 0);
  EXPECT_FALSE(first.button->activeSelf());
  first.OnClick();
  EXPECT_FALSE(first.purchased);
}

// The key is built from the part, then the base, then the skin's own id: base 1 and id 2 give
// Skin-1-2. No frame runs between changing the base and the check, so the entry must react at
// once, even while its own object is inactive.
TEST_F(ShopTest, ASkinShowsOnlyWhileItsBaseIsWorn) {
  ShopItem& skin = Entry("Skin1-2", PlayerPart::Skin, 2, 100, 1);
  Frames(1);
  EXPECT_FALSE(skin.gameObject().activeSelf());
  EXPECT_EQ(skin.GetPreferenceName(), "Skin-1-2");
  factory->SetPlayerBase(1);
  EXPECT_TRUE(skin.gameObject().activeSelf());
  factory->SetPlayerBase(0);
  EXPECT_FALSE(skin.gameObject().activeSelf());
}

// The overlay is attached before the first frame, and it must follow the change of tag without
// waiting for another one.
TEST_F(ShopTest, TheOverlayMarksTheWornPart) {
  ShopItem& tag = Entry("Tag3", PlayerPart::Tag, 3, 100);
  tag.selectedOverlay = SceneObject::Create("Selected", &tag.gameObject());
  Frames(1);
  EXPECT_FALSE(tag.selectedOverlay->activeSelf());
  factory->SetPlayerTag(3);
  EXPECT_TRUE(tag.selectedOverlay->activeSelf());
}

// Unlock marks a skin as available under a key of its own, while Buy and Equip both write the
// ownership key. Equip also wears the skin together with its base. A particle has no base, so its
// key holds the id alone.
TEST_F(ShopTest, UnlockCostumeWritesItsKeyByAction) {
  struct Case {
    game::ShopItemType type;
    game::UnlockAction action;
    int id, base;
    std::string key;
    int wornBase, wornSkin;
  };
  using game::ShopItemType;
  using game::UnlockAction;
  for (const Case& c :
       {Case{ShopItemType::Skin, UnlockAction::Unlock, 3, 1, "Skin-1-3-available", 0, 0},
        Case{ShopItemType::Skin, UnlockAction::Buy, 3, 1, "Skin-1-3", 0, 0},
        Case{ShopItemType::Skin, UnlockAction::Equip, 3, 1, "Skin-1-3", 1, 3},
        Case{ShopItemType::Particle, UnlockAction::Buy, 2, 0, "Particle-2", 0, 0}}) {
    // Buy and Equip expect the same key, so a leftover from the row before would let Equip pass
    // without writing it. The particle row likewise expects nothing worn, although Equip has just
    // put on base 1 and skin 3.
    Save::RemoveAllKeys();
    auto& unlock = SceneObject::Create("Unlock").AddComponent<game::UnlockCostume>();
    unlock.shopItemType = c.type;
    unlock.unlockAction = c.action;
    unlock.typeID = c.id;
    unlock.characterTypeID = c.base;
    unlock.Unlock();
    EXPECT_TRUE(Save::GetBool(c.key)) << c.key;
    EXPECT_EQ(game::Playerfactory::GetBaseType(), c.wornBase) << c.key;
    EXPECT_EQ(game::Playerfactory::GetSkinType(), c.wornSkin) << c.key;
  }
  // Usable items are counted elsewhere and must not leave an ownership key of the costume pattern.
  auto& item = SceneObject::Create("Unlock").AddComponent<game::UnlockCostume>();
  item.shopItemType = ShopItemType::Item;
  item.Unlock();
  EXPECT_FALSE(Save::HasKey("Item-0"));
}

// Entry is given a price of 0, yet the label shows 50, so the usable item supplies its own price.
// One tap turns 60 coins into 10 and a stock of 10 into 11.
TEST_F(ShopTest, AConsumableIsBoughtInOneTapAndCounted) {
  coins->AddCoins(60);
  game::ItemManagement::instant->SetItemAmount(game::Items::Stopwatch, 10);
  std::vector<Event> events;
  platform::Analytics::Install(std::make_unique<RecordingAnalytics>(events));
  ShopItem& display = Entry("StopwatchPrice", PlayerPart::Base, 0, 0);
  auto& entry = display.gameObject().AddComponent<game::ShopItemUseable>();
  entry.shopItem = display;
  entry.currentAmount =
      SceneObject::Create("Held", &display.gameObject()).AddComponent<engine::Text>();
  Frames(1);
  EXPECT_EQ(entry.currentAmount->text, "10");
  EXPECT_EQ(display.originalPriceText->text, "50¢");
  entry.OnClick();
  EXPECT_EQ(Save::GetInt("Item_Stopwatch"), 11);
  EXPECT_EQ(entry.currentAmount->text, "11");
  EXPECT_EQ(coins->GetCount(), 10);
  EXPECT_TRUE(game::ItemManagement::PlayerHasStopwatch());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Shop_Item_Usable_Purchased");
  // The 10 coins left do not cover another 50. The refusal appears on the message of the shared
  // ShopItem, leaves the stock at 11 and closes after two seconds like that of any part.
  entry.OnClick();
  EXPECT_EQ(display.text->text, "Not enough Coins");
  EXPECT_EQ(Save::GetInt("Item_Stopwatch"), 11);
  driver.RunSeconds(2.1);
  EXPECT_FALSE(display.button->activeSelf());
}

}  // namespace
