#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/debug.h"
#include "game/ads/coin_ad_button.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/services/achievement.h"
#include "game/shop/purchase_fulfillment.h"
#include "game/shop/purchase_receiver.h"
#include "platform/purchases/desktop_purchases.h"
#include "platform/purchases/purchases.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::Save;
using platform::PayoutType;
using platform::Product;

Product CoinPack(int payouts) {
  Product pack{"pt.coins_1000", "A purse of 1.000 coins", "0,99 €", true, {}};
  for (int i = 0; i < payouts; ++i) pack.payouts.push_back({PayoutType::Currency, "Coins", 1000});
  // Payouts of other kinds are none of the coin pack's business.
  pack.payouts.push_back({PayoutType::Item, "Coins", 5});
  return pack;
}

const Product kBoost{"pt.permanent_coin_boost",
                     "Golden coins for good",
                     "2,99 €",
                     false,
                     {{PayoutType::Item, "PermanentCoinBoost", 1}, {PayoutType::Item, "Hat", 1}}};

platform::PurchaseCatalogue Catalogue() {
  return {{CoinPack(1), kBoost}};
}

// Answers every confirmation card with yes.
class AlwaysBuy : public platform::PurchaseViews {
 public:
  void ShowConfirmation(const Product&, std::function<void(bool)> answer) override { answer(true); }
};

class PurchaseTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    SceneObject& managers = SceneObject::Create("Managers");
    achievements = &managers.AddComponent<game::Achievement>();
    coins = &managers.AddComponent<game::CoinManagement>();
    Frames(1);
  }
  // A coin pack's receiver with the shower that flies its coins in (no coin pictures).
  static game::PurchaseReceiver& Receiver(SceneObject& object) {
    auto& receiver = object.AddComponent<game::PurchaseReceiver>();
    object.AddComponent<game::CoinAdButton>().coinSpriteCount = 0;
    return receiver;
  }
  // The game's purchase object as the background scene holds it.
  game::PurchaseFulfillment& Fulfillment() {
    SceneObject& object = SceneObject::Create("Purchases");
    auto& fulfillment = object.AddComponent<game::PurchaseFulfillment>();
    fulfillment.upgrades = object.AddComponent<game::PurchaseReceiverNonConsumable>();
    auto& receiver = Receiver(object);
    receiver.disableRenenableAfterPurchase = true;
    fulfillment.coins = receiver;
    return fulfillment;
  }
  // Long enough for a shower to land.
  void Landed() { Frames(120); }
  static int Owed() { return Save::GetInt(game::PurchaseReceiver::kOwedKey); }
  platform::DesktopPurchases& InstallStore() {
    auto store = std::make_unique<platform::DesktopPurchases>(folder.string(), Catalogue());
    store->SetViews(std::make_unique<AlwaysBuy>());
    auto& ref = *store;
    platform::Purchases::Install(std::move(store));
    return ref;
  }
  bool Patron() const { return achievements->Patron.GetValue(); }

  game::Achievement* achievements = nullptr;
  game::CoinManagement* coins = nullptr;
};

// The coins are owed in the save until the shower lands, then paid and the debt settled.
TEST_F(PurchaseTest, ACoinPackPaysEachCoinPayoutOnceThroughTheShower) {
  auto& receiver = Receiver(SceneObject::Create("Receiver"));
  int finished = 0;
  receiver.onPayoutFinished.Subscribe([&] { ++finished; });
  receiver.RecieveProdukt(CoinPack(1));
  EXPECT_EQ(coins->GetCount(), 0) << "paid before the coins flew in";
  EXPECT_EQ(Owed(), 1000);
  EXPECT_EQ(receiver.CoinsInFlight(), 1000);
  EXPECT_TRUE(Patron());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "User purchased 1000 coins"));
  Landed();
  EXPECT_EQ(coins->GetCount(), 1000);
  EXPECT_EQ(Owed(), 0);
  receiver.RecieveProdukt(CoinPack(2));
  Landed();
  EXPECT_EQ(coins->GetCount(), 3000);
  EXPECT_FALSE(Save::HasKey(game::PurchaseReceiver::kOwedKey));
  EXPECT_EQ(receiver.CoinsInFlight(), 0);
}

// Coins a run still owed when it ended (its shower had not landed) fly in at the next start,
// beside a purchase delivered then, and never again after that.
TEST_F(PurchaseTest, CoinsOwedByAnEarlierRunArePaidOnceAtTheNextStart) {
  InstallStore().Record("pt.coins_1000");
  Save::SetInt(game::PurchaseReceiver::kOwedKey, 5000);
  Save::WriteNow();
  for (int start = 0; start < 2; ++start) {
    Save::ResetStaticsForTesting();  // the save file as the earlier run left it
    InstallStore();
    Fulfillment();
    Landed();
    EXPECT_EQ(Save::GetInt("Coins"), 6000) << "start " << start;
    EXPECT_EQ(Owed(), 0) << "start " << start;
    SceneObject::Destroy(SceneObject::Find("Purchases"));
    Frames(1);
  }
}

// Without a shower the coins are paid at once, and the missing shower is reported.
TEST_F(PurchaseTest, ACoinPackWithoutAShowerIsPaidAtOnce) {
  SceneObject::Create("Receiver")
      .AddComponent<game::PurchaseReceiver>()
      .RecieveProdukt(CoinPack(1));
  EXPECT_EQ(coins->GetCount(), 1000);
  EXPECT_EQ(Owed(), 0);
  EXPECT_TRUE(game::MissingPiece::Reported("The coin shower of purchases"));
}

TEST_F(PurchaseTest, ThePermanentUpgradeBoughtTwiceStaysSet) {
  auto& receiver =
      SceneObject::Create("Receiver").AddComponent<game::PurchaseReceiverNonConsumable>();
  receiver.RecieveProdukt(kBoost);
  receiver.RecieveProdukt(kBoost);
  EXPECT_TRUE(Save::GetBool("PermanentCoinBoost"));
  EXPECT_FALSE(Save::HasKey("Hat"));
  EXPECT_FALSE(Save::GetBool("RemoveAdvertising"));
  EXPECT_TRUE(Patron());
  EXPECT_EQ(log.Count(engine::LogLevel::Log, "PermanentCoinBoost Flag set"), 2);
}

TEST_F(PurchaseTest, ABoughtPackIsPaidOnceAndARepeatedNoticeNotAgain) {
  auto& store = InstallStore();
  game::PurchaseFulfillment& fulfillment = Fulfillment();
  Frames(1);
  store.Purchase("pt.coins_1000");
  Landed();
  EXPECT_EQ(coins->GetCount(), 1000);
  const nlohmann::json record = nlohmann::json::parse(
      std::ifstream(folder / platform::DesktopPurchases::kFileName), nullptr, false);
  ASSERT_EQ(record["transactions"].size(), 1u);
  const std::string transaction = record["transactions"][0]["id"];
  EXPECT_TRUE(record["transactions"][0]["finished"]);
  fulfillment.Fulfill(*store.Catalogue().Find("pt.coins_1000"), transaction);
  Landed();
  EXPECT_EQ(coins->GetCount(), 1000) << "the store told twice of the same purchase";
}

// A run killed after the purchase was recorded and before it was paid pays it at the next
// start; the start after that pays nothing more.
TEST_F(PurchaseTest, APurchaseCutShortIsPaidOnceAtTheNextStart) {
  InstallStore().Record("pt.coins_1000");
  EXPECT_EQ(coins->GetCount(), 0);
  for (int start = 0; start < 2; ++start) {
    Save::ResetStaticsForTesting();  // the save file as the earlier run left it
    InstallStore();
    SceneObject::Destroy(&Fulfillment().gameObject());
    Fulfillment();
    Landed();
    EXPECT_EQ(Save::GetInt("Coins"), 1000) << "start " << start;
  }
}

TEST_F(PurchaseTest, RestoringGrantsThePermanentUpgradesOnly) {
  auto& store = InstallStore();
  Fulfillment();
  Frames(1);
  store.Purchase("pt.coins_1000");
  store.Purchase("pt.permanent_coin_boost");
  Save::RemoveAllKeys();  // a fresh install on the same account
  store.Restore();
  EXPECT_TRUE(Save::GetBool("PermanentCoinBoost"));
  EXPECT_EQ(coins->GetCount(), 0);
}

}  // namespace
