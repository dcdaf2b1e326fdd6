/*
 * Replays one recorded level over and over in a single session, adding up the play time of each
 * goal. While the total stays at or below the threshold, it expects no card and normal time, then
 * retries through the goal menu. The first goal beyond it must bring up a card that stops game
 * time, blocks taps on the canvas below and refuses an early close. Closing it later must undo
 * both effects, which ends the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/replay.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_settings.h"
#include "game/ads/house_ad_cards.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/game_timer.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "platform/ads/desktop_house_ads.h"
#include "tools/level_solver/level_session.h"

namespace {

using engine::SceneObject;

constexpr double kThresholdSeconds = 120;
// 2400 frames, 40 s at 60 frames a second, is the most one run may take to reach its goal.
constexpr int kFramesPerRun = 60 * 40;

// Levels played one after the other in one running game with the desktop's house
// advertisements: the goals add their play time up, and the first goal past 120 s shows an
// interstitial over the paused game, which runs on once the card is closed. The player owns the
// permanent coin boost, so no promotion ever stands in its place.
TEST(InterstitialPlay, TheGoalAfterTwoMinutesOfPlayShowsAnInterstitial) {
  engine::LogCapture log;
  engine::ReplayReadResult read =
      engine::ReadReplay(game::AssetPath::Of("levels/w1/replays/W1R1L1.easy.json"));
  ASSERT_TRUE(read.ok) << read.error;
  // Names the folder for a screenshot of the card. When unset, no picture is drawn or saved, and
  // the session gets false for the matching option.
  const char* shots = std::getenv("PT_AD_SHOTS");
  level_tools::LevelSession session({"W1R1L1", "easy", read.replay.taps, shots != nullptr, {}});
  ASSERT_EQ(session.Error(), "");
  platform::HouseAdsConfig config = game::AdsSettings();
  config.mode = platform::HouseAdsConfig::Mode::Normal;
  // The advertisements get the real-time clock, not one scaled by timeScale, which is 0 while a
  // card is up.
  platform::Ads::Install(
      std::make_unique<platform::DesktopHouseAds>(config, std::make_unique<game::HouseAdCards>(3),
                                                  [] { return engine::Time::realtimeAsDouble(); }));
  game::Save::SetBool("PermanentCoinBoost", true);
  auto& ads = SceneObject::Create("AdsManager").AddComponent<game::AdsManager>();
  ads.AndroidGameID = config.androidGameId;
  ads.GDPRStart();
  auto* input = session.Engine().GetSystem<engine::InputSystem>();

  double played = 0;
  // With 25 s a run the total goes 25, 50, 75, 100, 125, so the fifth goal shows the card. Nine
  // runs that add up to 120 s or less fail at the start of the tenth, which keeps a very short
  // replay from looping on.
  for (int run = 1; played <= kThresholdSeconds; ++run) {
    ASSERT_LT(run, 10) << "the runs add up to no more than " << played << " s";
    // Stepping one frame at a time stops the run on the frame that reaches the goal, so the card
    // is looked for just one frame later.
    for (int frame = 0; frame < kFramesPerRun && !session.GoalReached(); ++frame) session.Frames(1);
    game::GameManager* manager = session.Manager();
    ASSERT_TRUE(session.GoalReached()) << "run " << run << " did not reach the goal";
    played += manager->gameTimer->GetRunningTime() / 1000.0;
    session.Frames(1);
    SceneObject* card = SceneObject::Find("HouseAd");
    EXPECT_EQ(SceneObject::Find("IapPromo"), nullptr) << "a promotion for a coin boost owner";
    if (played <= kThresholdSeconds) {
      EXPECT_EQ(card, nullptr) << "an interstitial after " << played << " s of play";
      EXPECT_EQ(engine::Time::timeScale(), 1);
      manager->lastFinishTime = -1;
      manager->ingameCanvas->goalMenu->retryButton->onClick.Invoke();
      // The retried run needs the same taps fed in again.
      input->PlayReplay(read.replay);
      input->WaitForOrigin();
      continue;
    }
    ASSERT_NE(card, nullptr) << "no interstitial after " << played << " s of play";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto* raycaster = manager->ingameCanvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_FALSE(raycaster->enabled()) << "the goal card takes taps under the advertisement";
    auto* view = card->GetComponent<game::HouseAdCard>();
    ASSERT_FALSE(view->rewarded);
    // It cannot be closed before its countdown; the game stands still meanwhile.
    view->Close();
    session.Frames(60);
    ASSERT_NE(SceneObject::Find("HouseAd"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    if (shots) {
      auto* render = session.Engine().GetSystem<engine::RenderSystem>();
      render->DrawNow();
      render->SaveScreenshot(std::string(shots) + "/interstitial.png");
    }
    // Together with the 60 frames above, the card has now been up for about four seconds of
    // frames, and the button must work.
    session.Frames(60 * 3);
    view->closeButton->onClick.Invoke();
    session.Frames(3);
    EXPECT_EQ(SceneObject::Find("HouseAd"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(raycaster->enabled());
  }
}

}  // namespace
