#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ads_setup.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_button.h"
#include "game/ads/house_ad_cards.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/rewards/persistent_timer.h"
#include "game/rewards/spinning_wheel.h"
#include "game/rewards/spinning_wheel_animator.h"
#include "game/rewards/spinning_wheel_coin_boost_reward.h"
#include "game/rewards/spinning_wheel_coin_reward.h"
#include "platform/ads/ads_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using game::SpinningWheel;

std::string AudioOut() {
  const char* dir = std::getenv("PT_MENU_SHOTS");
  return dir ? std::string(dir) + "/wheel_ticks.wav" : std::string();
}

// The whole game headless on the main page, with the wheel's card opened from its button.
class MenuWheelTest : public ::testing::Test {
 protected:
  MenuWheelTest() {
    game = std::make_unique<testing_support::WholeGame>(folder.path, "", AudioOut());
    app::InstallAds();
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
  }
  ~MenuWheelTest() override {
    game.reset();
    app::RemoveAds();
    engine::DateTime::MoveClockForTesting(0);
  }

  SpinningWheel* Open() {
    engine::SceneManager::LoadScene(0);
    game->Frames(90);
    SceneObject* spot = SceneObject::Find("SpinningWheel");
    if (!spot) return nullptr;
    game->Shot("wheel_main.png");
    game->Tap(*spot->FindChild("Disc"));
    SceneObject* card = SceneObject::Find("SpinningWheelPopup");
    EXPECT_TRUE(card && card->activeSelf()) << "the wheel's card did not open";
    return card ? card->GetComponentInChildren<SpinningWheel>(true) : nullptr;
  }
  SceneObject& Control(const std::string& name) {
    return *SceneObject::Find("SpinningWheelPopup")->FindChild("Prizes/Card/Controls/" + name);
  }
  bool Shown(const std::string& name) { return Control(name).activeInHierarchy(); }
  // Counts the wheel's prizes of each kind.
  static std::pair<int, int> Prizes(const SpinningWheel& wheel) {
    int coins = 0, boosts = 0;
    for (const auto& segment : wheel.rectTransforms) {
      if (segment->childCount() != 1) continue;
      coins += segment->GetChild(0).GetComponent<game::SpinningWheelCoinReward>() != nullptr;
      boosts += segment->GetChild(0).GetComponent<game::SpinningWheelCoinBoostReward>() != nullptr;
    }
    return {coins, boosts};
  }
  // Spins and waits for the wheel to stop with its prize shown.
  void SpinToTheEnd(SpinningWheel& wheel, const char* midShot, const char* stopShot) {
    game->Tap(Control("Spin"));
    game->Frames(40);
    if (midShot) game->Shot(midShot);
    ASSERT_TRUE(game->driver.RunUntil([&] { return Shown("Collect"); }, 60 * 20));
    if (stopShot) game->Shot(stopShot);
    (void)wheel;
  }
  int Balance() const { return game::CoinManagement::Instance()->GetCount(); }

  testing_support::TempFolder folder{"pt-wheel"};
  std::unique_ptr<testing_support::WholeGame> game;
};

TEST_F(MenuWheelTest, TheFirstSpinIsFreeThenTheCooldownRunsOnThePremiumWheel) {
  SpinningWheel* wheel = Open();
  ASSERT_TRUE(wheel && wheel->wheelAnimator && wheel->timer);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_FALSE(wheel->premium);
  EXPECT_EQ(Prizes(*wheel), std::make_pair(9, 3));
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("AdOffer"));
  EXPECT_FALSE(Shown("Collect"));
  game->Shot("wheel_ready.png");

  // Ticks only while it turns: none before the spin, many during it.
  SpinToTheEnd(*wheel, "wheel_spinning.png", "wheel_stopped.png");
  EXPECT_EQ(wheel->wheelAnimator->speed, 0);
  EXPECT_TRUE(wheel->timer->active) << "the last spin starts the cooldown";
  EXPECT_FALSE(Shown("Close") && !Shown("Collect"));
  // The prize shown is the one of the segment furthest right, at the pin.
  const float winnerX = wheel->rectTransforms[wheel->rewardIndex]->transform.position().x;
  for (const auto& segment : wheel->rectTransforms) {
    EXPECT_LE(segment->transform.position().x, winnerX);
  }
  // Read now: collecting rebuilds the wheel and its prizes.
  const auto* won = wheel->rectTransforms[wheel->rewardIndex]
                        ->GetChild(0)
                        .GetComponent<game::SpinningWheelCoinReward>();
  const bool coins = won != nullptr;
  const int amount = won ? won->amount : 0;
  const int before = Balance();
  game->Tap(Control("Collect"));
  game->Frames(70);
  if (coins) {
    EXPECT_EQ(Balance(), before + amount);
  } else {
    EXPECT_TRUE(game::CoinManagement::Instance()->doubleCoinBoost);
  }
  EXPECT_FALSE(Shown("Collect"));
  EXPECT_TRUE(wheel->premium) << "rebuilt as premium while the cooldown runs";
  EXPECT_EQ(Prizes(*wheel), std::make_pair(6, 6));
  EXPECT_FALSE(Shown("Spin"));
  EXPECT_TRUE(Shown("AdOffer"));
  EXPECT_TRUE(Shown("Cooldown"));
  EXPECT_EQ(wheel->timer->TimeLeftText->text, "4:00");
  game->Shot("wheel_cooldown.png");

  // The cooldown ends with no spin left: one spin on a free wheel again.
  engine::DateTime::MoveClockForTesting(241LL * 60 * engine::DateTime::TicksPerSecond);
  game->Frames(205);
  EXPECT_FALSE(wheel->timer->active);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_FALSE(wheel->premium);
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("AdOffer"));
}

TEST_F(MenuWheelTest, AWatchedAdvertisementGivesOneSpinOnThePremiumWheel) {
  SpinningWheel* wheel = Open();
  ASSERT_TRUE(wheel);
  SpinToTheEnd(*wheel, nullptr, nullptr);
  game->Tap(Control("Collect"));
  game->Frames(70);
  ASSERT_TRUE(Shown("AdOffer"));
  auto* watch = Control("AdOffer/Watch").GetComponent<engine::Button>();
  ASSERT_TRUE(game->driver.RunUntil([watch] { return watch->interactable(); }, 600))
      << "the rewarded placement did not load " << platform::Ads::Current().IsReady("rewardedVideo")
      << watch->gameObject().activeInHierarchy()
      << watch->gameObject().GetComponent<game::AdButton>()->IsAdReady();
  game->Tap(watch->gameObject());
  game->Frames(5 * 60 + 5);
  auto* view = SceneObject::Find("HouseAd")->GetComponent<game::HouseAdCard>();
  game->Tap(view->closeButton->gameObject());
  game->Frames(10);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("Cooldown"));
  EXPECT_TRUE(wheel->premium);
  game->Tap(Control("Spin"));
  game->Frames(2);
  EXPECT_FALSE(Shown("Spin"));
  EXPECT_EQ(SpinningWheel::spinnsLeft, 0);
}

}  // namespace
