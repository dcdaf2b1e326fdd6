/*
 * Checks how many coins the idle farm holds, from the hours since the saved last collection and
 * from bonus coins earned while it is shown. A test that needs a certain age saves the collection
 * time first and builds the farm after it, because the farm works out its coins and picture as it
 * is activated. Collecting moves the coins to the wallet and starts the count again.
 */
#include <gtest/gtest.h>

#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/rewards/coin_farm_idle.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::CoinFarmIdle;
using game::Save;

// Puts the last collection this many hours back, as if the clock had run on since.
void CollectedHoursAgo(double hours) {
  const auto back = static_cast<std::int64_t>(hours * 3600 * engine::DateTime::TicksPerSecond);
  Save::SetDateTime(
      CoinFarmIdle::LastCollectKey,
      engine::DateTime(engine::DateTime::UtcNow().Ticks() - back, engine::DateTimeKind::Utc));
}

class CoinFarmIdleTest : public testing_support::GameTest {
 protected:
  CoinFarmIdle& Farm() {
    SceneObject& holder = SceneObject::Create("Farm");
    // The holder stays inactive until the image and sprites are set, so the farm finds them in
    // place when activation picks a picture.
    holder.SetActive(false);
    auto& farm = holder.AddComponent<CoinFarmIdle>();
    farm.coinImage = &SceneObject::Create("Pile", &holder).AddComponent<engine::Image>();
    for (auto& sprite : farm.coinSprites) sprite = std::make_shared<engine::Sprite>();
    holder.SetActive(true);
    return farm;
  }
  std::size_t SpriteShown(const CoinFarmIdle& farm) const {
    for (std::size_t index = 0; index < 4; ++index) {
      if (farm.coinImage->sprite == farm.coinSprites[index]) return index;
    }
    return 99;
  }
  game::CoinManagement& wallet = SceneObject::Create("Coins").AddComponent<game::CoinManagement>();
};

TEST_F(CoinFarmIdleTest, AFreshSaveFindsFiveHoursOfCoinsInTheSecondQuarter) {
  CoinFarmIdle& farm = Farm();
  farm.OpenPopup();
  // The farm earns 12 coins an hour, so five hours give 60; of a capacity of 200 that is 30
  // percent, the second quarter.
  EXPECT_EQ(farm.currentCoins, 60);
  EXPECT_EQ(SpriteShown(farm), 1u);
  EXPECT_TRUE(farm.coinImage->gameObject().activeSelf());
}

TEST_F(CoinFarmIdleTest, ThirtyHoursFillTheFarmToItsCapacity) {
  CollectedHoursAgo(30);
  CoinFarmIdle& farm = Farm();
  // Thirty hours at 12 coins would be 360, cut to the capacity of 200.
  EXPECT_EQ(farm.currentCoins, 200);
  EXPECT_EQ(SpriteShown(farm), 3u);
}

TEST_F(CoinFarmIdleTest, CollectingPaysTheWalletAndTheFarmStartsOver) {
  CollectedHoursAgo(30);
  CoinFarmIdle& farm = Farm();
  farm.CollectCoins();
  EXPECT_EQ(wallet.GetCount(), 200);
  EXPECT_EQ(farm.currentCoins, 0);
  EXPECT_FALSE(farm.coinImage->gameObject().activeSelf());
  farm.CollectCoins();
  EXPECT_EQ(wallet.GetCount(), 200);
  // Five minutes are a twelfth of an hour, worth one coin at 12 an hour.
  CollectedHoursAgo(5.0 / 60);
  EXPECT_EQ(farm.GetCoinsSinceLastCollect(), 1);
}

TEST_F(CoinFarmIdleTest, EachShowingOf12Point2SecondsAddsOneBonusCoin) {
  CollectedHoursAgo(0);
  CoinFarmIdle& farm = Farm();
  EXPECT_EQ(farm.currentCoins, 0);
  driver.RunSeconds(12.1);
  EXPECT_EQ(farm.currentCoins, 0);
  driver.RunSeconds(0.2);
  EXPECT_EQ(farm.currentCoins, 1);
  driver.RunSeconds(30);
  // One showing pays a single bonus, so 30 more seconds leave the saved count at 1.
  EXPECT_EQ(Save::GetInt(CoinFarmIdle::ExtraCoinKey), 1);
  // Hidden before the bonus comes, a showing adds nothing.
  farm.gameObject().SetActive(false);
  farm.gameObject().SetActive(true);
  driver.RunSeconds(11);
  farm.gameObject().SetActive(false);
  driver.RunSeconds(5);
  farm.gameObject().SetActive(true);
  // The 11 seconds before the farm was hidden do not carry over, so the wait starts again from
  // zero.
  driver.RunSeconds(12.3);
  EXPECT_EQ(farm.currentCoins, 2);
}

}  // namespace
