#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/desktop_house_ads.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::DesktopHouseAds;
using platform::HouseAdsConfig;
using platform::PlacementKind;
using platform::ShowResult;

// Writes down every notification in order, as "ready rewarded" or "finished video skipped".
class Recorder : public platform::AdsListener {
 public:
  std::vector<std::string> heard;
  void OnAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
  void OnAdsDidStart(const std::string& p) override { heard.push_back("started " + p); }
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    const char* names[] = {"failed", "skipped", "finished"};
    heard.push_back("finished " + p + " " + names[static_cast<int>(r)]);
  }
  void OnAdsDidError(const std::string& m) override { heard.push_back("error " + m); }
};

// A card the test closes by hand.
class HeldCards : public platform::HouseAdCardView {
 public:
  std::vector<Card> cards;
  std::function<void(bool)> close;
  void ShowCard(const Card& card, std::function<void(bool)> closed) override {
    cards.push_back(card);
    close = std::move(closed);
  }
};

class DesktopHouseAdsTest : public ::testing::Test {
 protected:
  void Make(HouseAdsConfig::Mode mode = HouseAdsConfig::Mode::Normal) {
    HouseAdsConfig config;
    config.placements = {{"rewarded", PlacementKind::Rewarded},
                         {"video", PlacementKind::Interstitial}};
    config.readySeconds = 2;
    config.mode = mode;
    auto held = std::make_unique<HeldCards>();
    view = held.get();
    ads = std::make_unique<DesktopHouseAds>(config, std::move(held), [this] { return now; });
    ads->AddListener(&recorder);
  }
  // One frame at `seconds` of real time.
  void At(double seconds) {
    now = seconds;
    ads->Update();
  }

  double now = 0;
  Recorder recorder;
  HeldCards* view = nullptr;
  std::unique_ptr<DesktopHouseAds> ads;
};

// Placements load a while after the start, as a network's do, and the listeners hear it on a
// frame; a second initialise changes nothing.
TEST_F(DesktopHouseAdsTest, PlacementsLoadAfterTheDelayOnce) {
  Make();
  ads->Initialize("3427114", false);
  ads->Initialize("other", false);
  EXPECT_EQ(ads->GameId(), "3427114");
  At(1.9);
  EXPECT_FALSE(ads->IsReady("rewarded"));
  EXPECT_TRUE(recorder.heard.empty());
  At(2.0);
  EXPECT_TRUE(ads->IsReady("rewarded"));
  EXPECT_TRUE(ads->IsReady("video"));
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"ready rewarded", "ready video"}));
}

// A rewarded card closed before its countdown is a skip, after it a finish; either way the
// placement loads again after the delay.
TEST_F(DesktopHouseAdsTest, RewardedCardsSkipOrFinishByTheirCountdown) {
  Make();
  ads->Initialize("id", false);
  At(2);
  At(2.02);
  recorder.heard.clear();
  ads->Show("rewarded");
  EXPECT_FALSE(ads->IsReady("rewarded"));
  ASSERT_EQ(view->cards.size(), 1u);
  EXPECT_EQ(view->cards[0].kind, PlacementKind::Rewarded);
  EXPECT_DOUBLE_EQ(view->cards[0].countdownSeconds, 5);
  // Nothing is heard inside the call that caused it.
  EXPECT_TRUE(recorder.heard.empty());
  At(3);
  view->close(false);
  At(3.02);
  At(4.9);
  EXPECT_FALSE(ads->IsReady("rewarded"));
  At(5.0);
  At(5.02);
  ads->Show("rewarded");
  view->close(true);
  At(5.04);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{
                                "started rewarded", "finished rewarded skipped", "ready rewarded",
                                "started rewarded", "finished rewarded finished"}));
}

// The failure switches: a failing provider ends each show as failed without a card, one in
// error raises an error, and one that never loads has nothing to show.
TEST_F(DesktopHouseAdsTest, FailureModesReachTheListeners) {
  Make(HouseAdsConfig::Mode::Fail);
  ads->Initialize("id", false);
  At(2);
  ads->Show("video");
  At(2.02);
  EXPECT_TRUE(view->cards.empty());
  EXPECT_EQ(recorder.heard.back(), "finished video failed");

  recorder.heard.clear();
  Make(HouseAdsConfig::Mode::Error);
  ads->Initialize("id", false);
  At(4);
  At(4.02);
  ads->Show("video");
  At(4.04);
  EXPECT_EQ(recorder.heard.back(), "error the house advertisement could not be loaded");

  recorder.heard.clear();
  Make(HouseAdsConfig::Mode::NeverReady);
  ads->Initialize("id", false);
  At(100);
  EXPECT_FALSE(ads->IsReady("rewarded"));
  ads->Show("rewarded");
  At(100.02);
  EXPECT_TRUE(view->cards.empty());
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"finished rewarded failed"}));
}

// Consent and other metadata are kept by category and key.
TEST_F(DesktopHouseAdsTest, RecordsMetadata) {
  Make();
  EXPECT_EQ(ads->MetaData("gdpr", "consent"), "");
  ads->SetMetaData("gdpr", "consent", "true");
  EXPECT_EQ(ads->MetaData("gdpr", "consent"), "true");
}

// A listener that leaves while the others are being told hears nothing more.
TEST_F(DesktopHouseAdsTest, AListenerRemovedDuringANotificationIsNotCalled) {
  platform::AdsListeners listeners;
  Recorder second;
  struct Leaver : Recorder {
    platform::AdsListeners* from = nullptr;
    Recorder* other = nullptr;
    void OnAdsReady(const std::string& p) override {
      Recorder::OnAdsReady(p);
      from->Remove(other);
    }
  } first;
  first.from = &listeners;
  first.other = &second;
  listeners.Add(&first);
  listeners.Add(&second);
  listeners.Ready("rewarded");
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_TRUE(second.heard.empty());
}

TEST(HouseAdsConfigTest, ReadsTheFileAndRefusesWhatItCannotUse) {
  testing_support::TempFolder folder;
  const auto write = [&](const std::string& text) {
    const std::string file = (folder.path / "ads.json").string();
    std::ofstream(file) << text;
    return file;
  };
  std::string error;
  auto config = HouseAdsConfig::Load(
      write(R"({"androidGameId":"123","placements":{"r":"rewarded","v":"interstitial"},)"
            R"("readySeconds":0.5,"mode":"never-ready"})"),
      error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->androidGameId, "123");
  EXPECT_EQ(config->placements.at("r"), PlacementKind::Rewarded);
  EXPECT_EQ(config->placements.at("v"), PlacementKind::Interstitial);
  EXPECT_DOUBLE_EQ(config->readySeconds, 0.5);
  EXPECT_DOUBLE_EQ(config->rewardedSeconds, 5);
  EXPECT_EQ(config->mode, HouseAdsConfig::Mode::NeverReady);
  for (const char* bad : {R"({"mode":"sometimes"})", R"({"placements":{"r":"banner"}})",
                          R"({"readySeconds":-1})", "[1]", "not json"}) {
    error.clear();
    EXPECT_FALSE(HouseAdsConfig::Load(write(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(HouseAdsConfig::Load((folder.path / "missing.json").string(), error));
}

}  // namespace
