/*
 * Plays the farm on the main page of the whole game: its picture, its card, the shower of coins to
 * the counter and the falling bonus coin. A test saves the last collection time, launches, and
 * taps the controls on the page. The wallet is paid as the coins of the shower arrive and not at
 * the tap, so balances are compared around the flight. Waits are counted in frames, 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/rewards/coin_farm_idle.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using game::CoinFarmIdle;

// Coins flying in the farm's shower: wherever they are on their way to the counter.
int FlyingCoins() {
  int count = 0;
  for (const char* holder : {"CoinFarm", "ExtraCoins"}) {
    SceneObject* root = SceneObject::Find(holder);
    if (!root) continue;
    SceneObject* icon = root->FindChild("Balance/Icon");
    // A coin may hang under the holder or under the counter's icon, so the direct children of both
    // are counted; the icon may be absent.
    for (SceneObject* parent : {root, icon}) {
      if (!parent) continue;
      for (std::size_t i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i).name == "ShowerCoin") ++count;
      }
    }
  }
  return count;
}

void CollectedHoursAgo(double hours) {
  const auto back = static_cast<std::int64_t>(hours * 3600 * engine::DateTime::TicksPerSecond);
  game::Save::SetDateTime(
      CoinFarmIdle::LastCollectKey,
      engine::DateTime(engine::DateTime::UtcNow().Ticks() - back, engine::DateTimeKind::Utc));
}

// The whole game headless, launched to the menu's main page.
class MenuFarmTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the game already exists when these values are
  // saved, and they are in place before Launch loads the first scene.
  MenuFarmTest() {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
  }
  CoinFarmIdle* Launch() {
    engine::SceneManager::LoadScene(0);
    game.Frames(90);
    SceneObject* spot = SceneObject::Find("CoinFarm");
    return spot ? spot->GetComponent<CoinFarmIdle>() : nullptr;
  }
  void OpenAndCollect(CoinFarmIdle& farm) {
    game.Tap(*SceneObject::Find("CoinFarm")->FindChild("Basket"));
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(farm.popup->activeSelf());
    game.Tap(*farm.popup->FindChild("Farm/Card/Collect"));
  }
  int Balance() const { return game::CoinManagement::Instance()->GetCount(); }

  testing_support::TempFolder folder{"pt-farm"};
  // Declared after the folder whose path it takes, so it is also destroyed before the folder is.
  testing_support::WholeGame game{folder.path};
};

TEST_F(MenuFarmTest, TheMainPageFarmOpensItsCardAndPaysThroughTheCoinShower) {
  CollectedHoursAgo(30);
  CoinFarmIdle* farm = Launch();
  ASSERT_TRUE(farm && farm->popup && farm->coinImage && farm->capacityText && farm->idleRateText);
  ASSERT_TRUE(farm->coinRewardAnimation && farm->coinAnimation);
  for (const auto& sprite : farm->coinSprites) EXPECT_TRUE(sprite);
  EXPECT_EQ(farm->currentCoins, 200);
  EXPECT_EQ(farm->coinImage->sprite, farm->coinSprites[3]);
  game.Shot("farm_full.png");

  game.Tap(*SceneObject::Find("CoinFarm")->FindChild("Basket"));
  ASSERT_TRUE(farm->popup->activeSelf());
  EXPECT_EQ(farm->capacityText->text, "200/200");
  EXPECT_EQ(farm->idleRateText->text, "12");
  game.Shot("farm_card.png");

  const int before = Balance();
  game.Tap(*farm->popup->FindChild("Farm/Card/Collect"));
  EXPECT_FALSE(farm->popup->activeSelf());
  EXPECT_FALSE(farm->coinImage->gameObject().activeSelf());
  // Half a second on, the coins are out and on their way; the wallet is paid as they land.
  game.Frames(50);
  // The number of flying pictures is not the number of coins: 200 coins fly as 15 pictures, while
  // 12 coins fly as 12.
  EXPECT_EQ(FlyingCoins(), 15);
  EXPECT_EQ(Balance(), before);
  game.Shot("farm_shower.png");
  game.Frames(180);
  EXPECT_EQ(Balance(), before + 200);
  EXPECT_EQ(FlyingCoins(), 0);
  game.Shot("farm_empty.png");
}

TEST_F(MenuFarmTest, LeavingThePageMidShowerStillPaysAndClearsTheCoins) {
  CollectedHoursAgo(1);  // 12 coins: 12 fly
  CoinFarmIdle* farm = Launch();
  ASSERT_TRUE(farm);
  const int before = Balance();
  OpenAndCollect(*farm);
  game.Frames(50);
  EXPECT_EQ(FlyingCoins(), 12);
  game.Tap(*SceneObject::Find("Play"));
  // The pages slide; the main page goes once it is out of sight.
  game.driver.RunUntil([farm] { return !farm->gameObject().activeInHierarchy(); }, 60);
  EXPECT_FALSE(farm->gameObject().activeInHierarchy());
  // By the time the page is inactive all 12 coins must be paid, whether or not they had landed,
  // and no picture may be left behind.
  EXPECT_EQ(Balance(), before + 12);
  EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(MenuFarmTest, TheBonusCoinDropsOntoThePileBeforeItCounts) {
  CollectedHoursAgo(30);
  CoinFarmIdle* farm = Launch();
  ASSERT_TRUE(farm);
  SceneObject* coin = SceneObject::Find("CoinFarm")->FindChild("BonusCoin");
  ASSERT_TRUE(coin);
  EXPECT_FALSE(coin->activeSelf());
  // 10 s after the farm showed up (90 frames already ran) the coin starts to fall.
  game.Frames(60 * 10 - 90 + 30);
  // The 90 launch frames and 540 more make 630, or 10.5 seconds, half a second into the fall.
  EXPECT_TRUE(coin->activeSelf());
  game.Shot("farm_bonus.png");
  game.Frames(60 * 3);
  // With 180 frames more, 13.5 seconds have passed, the fall is over and the coin is hidden again.
  EXPECT_FALSE(coin->activeSelf());
}

}  // namespace
