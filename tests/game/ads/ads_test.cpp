#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ad_counter_ui.h"
#include "game/ads/ad_provider.h"
#include "game/ads/ads_manager.h"
#include "game/ads/coin_ad_button.h"
#include "game/ads/short_ad_provider.h"
#include "game/audio/feedback_hooks.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/persistence/date_management.h"
#include "game/rewards/reward_event.h"
#include "platform/ads/scripted_ads.h"
#include "platform/dispatch/dispatch_system.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using platform::ShowResult;

constexpr const char* kRewarded = "rewardedVideo";
constexpr const char* kVideo = "video";

class AdsTest : public testing_support::GameTest {
 protected:
  AdsTest() {
    engine->AddSystem(std::make_unique<platform::DispatchSystem>());
    auto scripted = std::make_unique<platform::ScriptedAds>();
    ads = scripted.get();
    platform::Ads::Install(std::move(scripted));
    SceneObject& managers = SceneObject::Create("Managers");
    manager = &managers.AddComponent<game::AdsManager>();
    manager->AndroidGameID = "android-id";
    counter = &managers.AddComponent<game::AdCounter>();
    wallet = &managers.AddComponent<game::CoinManagement>();
    manager->GDPRStart();
  }
  ~AdsTest() override { engine::DateTime::MoveClockForTesting(0); }

  // A rewarded button of `placement` paying 50 coins without a shower.
  game::AdButton& Button(const std::string& placement = kRewarded) {
    SceneObject& object = SceneObject::Create("AdButton");
    object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<game::AdButton>();
    button.myPlacementID = placement;
    object.AddComponent<game::CoinAdButton>().coinSpriteCount = 0;
    button.AdFailed.Subscribe([this] { ++failed; });
    return button;
  }
  void CountToday(int count) {
    game::Save::SetInt(game::AdCounter::PrefLastOnlineDate, game::DateManagement::GetTodaysDate());
    game::Save::SetInt(game::AdCounter::PrefDailyAdCounter, count);
  }
  int Counted() const { return game::Save::GetInt(game::AdCounter::PrefDailyAdCounter); }
  int Coins() const { return game::Save::GetInt(game::CoinManagement::PreferenceName); }
  // Long enough for the whole coin shower.
  void ShowerTime() { Frames(150); }

  platform::ScriptedAds* ads = nullptr;
  game::AdsManager* manager = nullptr;
  game::AdCounter* counter = nullptr;
  game::CoinManagement* wallet = nullptr;
  int failed = 0;
};

// Readiness enables the button only while today's limit allows one more; a full day keeps it
// off whatever the service says.
TEST_F(AdsTest, TheDailyLimitKeepsTheButtonOffWhenItsPlacementLoads) {
  for (int count : {24, 25}) {
    CountToday(count);
    game::AdButton& button = Button();
    Frames(1);
    EXPECT_FALSE(button.myButton->interactable());
    ads->RaiseReady(kRewarded);
    EXPECT_EQ(button.myButton->interactable(), count < 25) << count << " counted";
    EXPECT_EQ(button.IsAdReady(), count < 25);
    SceneObject::DestroyImmediate(&button.gameObject());
  }
}

// Whatever the result of its own placement, the button counts it; only a finish pays, and a
// skip or failure tells AdFailed.
TEST_F(AdsTest, OnlyAFinishedRewardedAdvertisementPays) {
  struct Case {
    ShowResult result;
    int coins;
    int failures;
    const char* line;
  } cases[] = {{ShowResult::Skipped, 0, 1, "The Ad got skipped"},
               {ShowResult::Failed, 0, 1, "The ad did not finish due to an error."},
               {ShowResult::Finished, 50, 0, nullptr}};
  for (const Case& c : cases) {
    CountToday(3);
    failed = 0;
    const int before = Coins();
    game::AdButton& button = Button();
    Frames(1);
    ads->RaiseReady(kRewarded);
    button.myButton->Press();
    ASSERT_EQ(ads->shown.back(), kRewarded);
    ads->RaiseFinished(kRewarded, c.result);
    ShowerTime();
    EXPECT_EQ(Counted(), 4);
    EXPECT_EQ(Coins() - before, c.coins);
    EXPECT_EQ(failed, c.failures);
    if (c.line) {
      const LogLevel level = c.result == ShowResult::Failed ? LogLevel::Warning : LogLevel::Log;
      EXPECT_TRUE(log.Contains(level, c.line));
    }
    // The placement went with the show: the button waits for the next one.
    EXPECT_FALSE(button.myButton->interactable());
    SceneObject::DestroyImmediate(&button.gameObject());
  }
}

// Another placement's finish is no business of the button, but every plain provider takes any
// finish as its own; an error fails both without counting.
TEST_F(AdsTest, ButtonsKeepToTheirPlacementAndProvidersTakeEveryFinish) {
  CountToday(0);
  Button(kRewarded);
  auto& provider = SceneObject::Create("Provider").AddComponent<game::AdProvider>();
  provider.myPlacementID = "elsewhere";
  int providerFinished = 0, providerFailed = 0;
  provider.onAdsFinish.Subscribe([&] { ++providerFinished; });
  provider.onAdsFail.Subscribe([&] { ++providerFailed; });
  Frames(1);
  ads->RaiseFinished("other", ShowResult::Finished);
  ShowerTime();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(providerFinished, 1);
  ads->RaiseError("no fill");
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(providerFailed, 1);
  EXPECT_EQ(Counted(), 0);
}

// The coin shower pays its value also with no coins to show, and takes its coins away.
TEST_F(AdsTest, TheCoinShowerPaysWithAndWithoutCoins) {
  for (int sprites : {0, 3}) {
    SceneObject& object = SceneObject::Create("Shower");
    auto& shower = object.AddComponent<game::CoinAdButton>();
    shower.coinSpriteCount = sprites;
    shower.coinTemplate = engine::Template("Coin", [](SceneObject&) {});
    shower.rewardPosition = &SceneObject::Create("Counter");
    shower.SetTotalReward(70);
    const int before = Coins();
    shower.StartCoroutine(shower.Reward());
    Frames(40);
    EXPECT_EQ(Coins(), before) << "paid before the coins arrived";
    EXPECT_EQ(static_cast<int>(object.childCount()), sprites);
    ShowerTime();
    EXPECT_EQ(Coins() - before, 70) << sprites << " coins";
    EXPECT_EQ(shower.rewardPosition->childCount(), 0u);
  }
}

// The count of a day starts again the first time it is read on another day, and the counter
// resets it shortly after midnight while the game runs (the clock moved, not waited for).
TEST_F(AdsTest, TheDailyCountStartsAgainAtMidnight) {
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime lateTonight(now.Year(), now.Month(), now.Day(), 23, 59, 50,
                                     engine::DateTimeKind::Local);
  engine::DateTime::MoveClockForTesting(lateTonight.ToUniversalTime().Ticks() -
                                        engine::DateTime::UtcNow().Ticks());
  // A counter made now, late in the evening.
  SceneObject::Destroy(counter);
  Frames(1);
  SceneObject& object = SceneObject::Create("Counter");
  auto& midnight = object.AddComponent<game::AdCounter>();
  ASSERT_EQ(game::AdCounter::instance.get(), &midnight);
  Frames(1);
  CountToday(25);
  EXPECT_FALSE(midnight.OneMoreAdAllowed());
  int changes = 0;
  midnight.countChanged.Subscribe([&] { ++changes; });
  // Past midnight: the stored count still belongs to yesterday until the reset runs.
  engine::DateTime::MoveClockForTesting(0);
  engine::DateTime::MoveClockForTesting(lateTonight.ToUniversalTime().Ticks() +
                                        15 * engine::DateTime::TicksPerSecond -
                                        engine::DateTime::UtcNow().Ticks());
  Frames(60 * 10);
  EXPECT_EQ(Counted(), 25) << "reset before the ten seconds after midnight";
  Frames(60 * 11);
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(game::Save::GetInt(game::AdCounter::PrefLastOnlineDate),
            game::DateManagement::GetTodaysDate());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(midnight.OneMoreAdAllowed());
}

TEST_F(AdsTest, TheCountOfAnotherDayReadsZero) {
  game::Save::SetInt(game::AdCounter::PrefLastOnlineDate,
                     game::DateManagement::GetTodaysDate() - 1);
  game::Save::SetInt(game::AdCounter::PrefDailyAdCounter, 25);
  EXPECT_EQ(counter->GetTodaysCount(), 0);
  counter->Increase();
  EXPECT_EQ(counter->GetTodaysCount(), 1);
  auto& ui = SceneObject::Create("Ui").AddComponent<game::AdCounterUi>();
  ui.format = "{0} watched";
  ui.UiText = &ui.gameObject().AddComponent<engine::Text>();
  Frames(1);
  EXPECT_EQ(ui.UiText->text, "1 watched");
  counter->Increase();
  EXPECT_EQ(ui.UiText->text, "2 watched");
}

class InterstitialTest : public AdsTest {
 protected:
  game::ShortAdProvider& Provider() {
    auto& provider = SceneObject::Create("Interstitials").AddComponent<game::ShortAdProvider>();
    provider.myPlacementID = kVideo;
    provider.iapPromo = engine::Template("IapPromo", [](SceneObject&) {});
    Frames(1);
    ads->RaiseReady(kVideo);
    return provider;
  }
};

// 120 s of play is not yet enough; a millisecond more shows the interstitial, with the game
// standing still until it finished, and the count of the day goes up.
TEST_F(InterstitialTest, TheThresholdIsPassedStrictly) {
  CountToday(0);
  game::ShortAdProvider& provider = Provider();
  provider.frequencyIAP = 1000000;
  game::AdTimeHooks::LogTime(100000);
  game::AdTimeHooks::LogTimeWithoutAd(20000);
  EXPECT_TRUE(ads->shown.empty());
  game::AdTimeHooks::LogTime(1);
  ASSERT_EQ(ads->shown, std::vector<std::string>{kVideo});
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(provider.timeCounter.timeCounted, 0);
  ads->RaiseFinished(kVideo, ShowResult::Finished);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Counted(), 1);
  // Not ready again yet: the next chance passes with a line and starts the count over.
  game::AdTimeHooks::LogTime(121000);
  EXPECT_EQ(ads->shown.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "No Ad ready"));
  EXPECT_FLOAT_EQ(provider.timeCounter.timeCounted, 0);
}

// With the promotion due every time, the coin boost's owners still never see it: they get the
// advertisement.
TEST_F(InterstitialTest, OwnersOfThePermanentCoinBoostNeverGetThePromotion) {
  game::ShortAdProvider& provider = Provider();
  provider.frequencyIAP = 1;
  game::AdTimeHooks::LogTime(121000);
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_NE(SceneObject::Find("IapPromo"), nullptr);
  game::Save::SetBool("PermanentCoinBoost", true);
  for (int i = 0; i < 5; ++i) {
    ads->RaiseReady(kVideo);
    game::AdTimeHooks::LogTime(121000);
    ads->RaiseFinished(kVideo, ShowResult::Finished);
  }
  EXPECT_EQ(ads->shown.size(), 5u);
}

// Bought removal: no listening, no time counted, nothing shown, and the service is not started
// for it.
TEST_F(InterstitialTest, NoAdvertisementsOnceTheRemovalWasBought) {
  platform::Ads::Install(std::make_unique<platform::ScriptedAds>());
  ads = static_cast<platform::ScriptedAds*>(&platform::Ads::Current());
  game::Save::SetBool("RemoveAdvertising", true);
  game::ShortAdProvider& provider = Provider();
  EXPECT_EQ(ads->ListenerCount(), 0u);
  EXPECT_EQ(ads->initializeCalls, 0);
  game::AdTimeHooks::LogTime(500000);
  EXPECT_FLOAT_EQ(provider.timeCounter.timeCounted, 0);
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_EQ(SceneObject::Find("IapPromo"), nullptr);
}

// Nothing of the service starts before the consent; the consent is passed on as metadata and
// starts what asked meanwhile, with the manager's identifier, once.
class ConsentTest : public testing_support::GameTest {};

TEST_F(ConsentTest, TheServiceStartsOnlyWithTheConsent) {
  auto scripted = std::make_unique<platform::ScriptedAds>();
  platform::ScriptedAds* ads = scripted.get();
  platform::Ads::Install(std::move(scripted));
  auto& manager = SceneObject::Create("AdsManager").AddComponent<game::AdsManager>();
  manager.AndroidGameID = "android-id";
  SceneObject& button = SceneObject::Create("AdButton");
  button.AddComponent<engine::Button>();
  button.AddComponent<game::AdButton>().myPlacementID = kRewarded;
  SceneObject::Create("Provider").AddComponent<game::AdProvider>();
  Frames(2);
  EXPECT_EQ(ads->initializeCalls, 0);
  EXPECT_TRUE(ads->metaData.empty());
  manager.GDPRStart();
  EXPECT_EQ(ads->metaData["gdpr"]["consent"], "true");
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_EQ(ads->gameId, "android-id");
  // A second manager leaves the first in charge.
  SceneObject::Create("Second").AddComponent<game::AdsManager>();
  EXPECT_EQ(game::AdsManager::instance.get(), &manager);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Instance does already exist: AdsManager"));
}

}  // namespace
