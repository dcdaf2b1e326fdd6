#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/game_sounds.h"
#include "game/economy/coin_management.h"
#include "game/rewards/spinning_wheel.h"
#include "game/rewards/spinning_wheel_animator.h"
#include "game/rewards/spinning_wheel_coin_boost_reward.h"
#include "game/rewards/spinning_wheel_coin_reward.h"
#include "game/rewards/spinning_wheel_positioner.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::SpinningWheel;
using game::SpinningWheelAnimator;

// A wheel of `segments` empty segments with its animator, no buttons and no cooldown.
class SpinningWheelTest : public testing_support::GameTest {
 protected:
  SpinningWheel& Wheel(int segments) {
    SceneObject& holder = SceneObject::Create("WheelCard");
    holder.SetActive(false);
    animator = &holder.AddComponent<SpinningWheelAnimator>();
    auto& wheel = holder.AddComponent<SpinningWheel>();
    SceneObject& disc = SceneObject::Create("Wheel", &holder);
    disc.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
    wheel.wheel = disc;
    for (int i = 0; i < segments; ++i) {
      SceneObject& segment = SceneObject::Create("Segment", &disc);
      segment.AddComponent<engine::RectTransform>();
      wheel.rectTransforms.emplace_back(&segment);
    }
    wheel.wheelAnimator = *animator;
    animator->wheel = wheel;
    holder.SetActive(true);
    return wheel;
  }

  SpinningWheelAnimator* animator = nullptr;
  game::CoinManagement& wallet = SceneObject::Create("Coins").AddComponent<game::CoinManagement>();
};

TEST_F(SpinningWheelTest, TheSlowingNeverSpeedsUpAndStopsAtHalfADegreeASecond) {
  SpinningWheel& wheel = Wheel(12);
  int finished = 0;
  animator->OnSpinFinished.Subscribe([&] { ++finished; });
  animator->Spin();
  std::vector<float> speeds;
  for (int frame = 0; frame < 60 * 20 && finished == 0; ++frame) {
    Frames(1);
    speeds.push_back(animator->speed);
  }
  ASSERT_EQ(finished, 1);
  // About a second at full speed, then slower every frame.
  EXPECT_EQ(speeds[50], 700);
  for (std::size_t i = 1; i < speeds.size(); ++i) {
    EXPECT_LE(speeds[i], speeds[i - 1]) << "frame " << i;
    EXPECT_FALSE(speeds[i] > 0 && speeds[i] <= 0.5f) << "kept turning at " << speeds[i];
  }
  EXPECT_EQ(speeds.back(), 0);
  const float turned = wheel.wheel->transform.localRotation();
  Frames(30);
  EXPECT_EQ(wheel.wheel->transform.localRotation(), turned) << "a stopped wheel stays put";
}

TEST_F(SpinningWheelTest, OfTwoSegmentsAtThePinTheLowerIndexWins) {
  SpinningWheel& wheel = Wheel(3);
  const float xs[] = {10, 40, 40};
  for (int i = 0; i < 3; ++i) wheel.rectTransforms[i]->transform.SetLocalPosition({xs[i], 0, 0});
  wheel.ShowCollectableReward();
  EXPECT_EQ(wheel.rewardIndex, 1);
}

TEST_F(SpinningWheelTest, EachConfigurationCharacterPlacesItsPrizeAndAnUnknownOneWarns) {
  SpinningWheel& wheel = Wheel(4);
  wheel.rewardTemplate0 = engine::Template(
      "CoinPrize", [](SceneObject& root) { root.AddComponent<game::SpinningWheelCoinReward>(); });
  wheel.rewardTemplate1 = engine::Template("BoostPrize", [](SceneObject& root) {
    root.AddComponent<game::SpinningWheelCoinBoostReward>();
  });
  wheel.configWheelFree = "01x0";
  wheel.SetFreeWheel();
  int coins = 0, boosts = 0, empty = 0;
  for (const auto& segment : wheel.rectTransforms) {
    if (segment->childCount() == 0) {
      ++empty;
      continue;
    }
    coins += segment->GetChild(0).GetComponent<game::SpinningWheelCoinReward>() != nullptr;
    boosts += segment->GetChild(0).GetComponent<game::SpinningWheelCoinBoostReward>() != nullptr;
  }
  EXPECT_EQ(coins, 2);
  EXPECT_EQ(boosts, 1);
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "ID: x does not exist in wheel configuration"));
  // Built again, each segment holds one prize, never two.
  wheel.configWheelFree = "0000";
  wheel.SetFreeWheel();
  for (const auto& segment : wheel.rectTransforms) EXPECT_EQ(segment->childCount(), 1u);
}

TEST_F(SpinningWheelTest, PrizesDrawFromTheirWheelsListsAndPay) {
  SceneObject& holder = SceneObject::Create("Prizes");
  auto& coins = holder.AddComponent<game::SpinningWheelCoinReward>();
  auto& boost = holder.AddComponent<game::SpinningWheelCoinBoostReward>();
  std::set<int> freeBoosts, premiumBoosts, premiumCoins;
  for (int draw = 0; draw < 300; ++draw) {
    boost.ConfigureReward(false);
    freeBoosts.insert(boost.duration);
    boost.ConfigureReward(true);
    premiumBoosts.insert(boost.duration);
    coins.ConfigureReward(true);
    premiumCoins.insert(coins.amount);
  }
  EXPECT_EQ(freeBoosts, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(premiumBoosts, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(premiumCoins, (std::set<int>{-10, 30, 50, 75, 100, 150}));

  // The premium wheel's -10 takes coins away.
  wallet.AddCoins(50);
  coins.amountsPremium = {-10};
  coins.ConfigureReward(true);
  coins.GetReward();
  EXPECT_EQ(wallet.GetCount(), 40);
  boost.duration = 3;
  boost.GetReward();
  EXPECT_TRUE(wallet.doubleCoinBoost);
}

// The pin's tick at its own pitch. At full speed 23 segments a second pass the pin and each
// restarts the sound, so a tick has to be a click that is over well inside the 43 ms between
// two (a long tail would be cut off with a pop and blur the ticks into a buzz), that starts
// from silence, stays clear of clipping and carries no offset that would thump.
TEST(WheelTickTest, TheTickIsAShortCleanClick) {
  const auto clip = game::GameSounds::Effect("wheel_tick");
  ASSERT_TRUE(clip);
  const std::vector<float> samples = clip->FloatSamples();
  const int channels = clip->channels();
  ASSERT_FALSE(samples.empty());
  float peak = 0;
  double sum = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
    sum += v;
  }
  EXPECT_LT(peak, 0.9f) << "no headroom left for the mix";
  EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.005 * peak);
  EXPECT_LT(std::fabs(samples.front()), 0.01f * peak);
  // The last sample louder than 40 dB under the peak.
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > 0.01f * peak) last = i;
  }
  const double tailSeconds =
      static_cast<double>(last / static_cast<std::size_t>(channels)) / clip->frequency();
  EXPECT_LT(tailSeconds, 0.025) << "the tick still rings more than half way to the next";
}

// Left as it comes, the positioner makes the wheel a square of the screen's height, and makes
// it again when the screen changes; told to, it grows a card around the wheel instead, never
// past the share of the screen it may fill.
TEST_F(SpinningWheelTest, ThePositionerSizesTheWheelToTheScreensHeight) {
  SceneObject& root = SceneObject::Create("Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.scaleMode = engine::CanvasScaleMode::FitReference;
  canvas.SetScreenSize({1280, 720});
  SceneObject& card = SceneObject::Create("Card", &root);
  card.AddComponent<engine::RectTransform>().sizeDelta = {1000, 500};
  SceneObject& disc = SceneObject::Create("Wheel", &card);
  disc.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
  auto& positioner = root.AddComponent<game::SpinningWheelPositioner>();
  positioner.rectTransform = disc.GetComponent<engine::RectTransform>();
  const auto side = [&] { return positioner.rectTransform->ScreenRect().height; };
  Frames(1);
  EXPECT_NEAR(side(), 720, 0.5);
  canvas.SetScreenSize({1024, 768});
  Frames(1);
  EXPECT_NEAR(side(), 768, 0.5);
  EXPECT_NEAR(positioner.rectTransform->ScreenRect().width, 768, 0.5);

  SceneObject& other = SceneObject::Create("Card", &root);
  other.AddComponent<engine::RectTransform>().sizeDelta = {1000, 500};
  SceneObject& onCard = SceneObject::Create("Wheel", &other);
  onCard.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
  positioner.rectTransform = onCard.GetComponent<engine::RectTransform>();
  positioner.scaled = other.GetComponent<engine::RectTransform>();
  positioner.heightShare = 0.5f;
  positioner.screenFill = 0.9f;
  positioner.Place();
  // Half of 768 would make the card 960 wide; 90 % of the screen's 1024 stops it at 921.6.
  EXPECT_NEAR(positioner.scaled->ScreenRect().width, 921.6, 0.5);
  EXPECT_NEAR(side(), 921.6 * 400 / 1000, 0.5);
}

}  // namespace
