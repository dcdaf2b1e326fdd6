// The revive offer in a real level, headless: a run that dies more than a second in, with a
// rewarded advertisement ready, is offered another go at its ghost. Declined, the level is
// rebuilt; accepted (the advertisement watched to its end), the character stands where the
// ghost stood, the stopwatch reads the ghost's time, and the rest of the level's taps, timed
// from there, carry the run to the goal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/replay.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "game/ads/ad_button.h"
#include "game/level/game_manager.h"
#include "game/level/game_timer.h"
#include "game/player/player.h"
#include "game/ranked/ghost_menu.h"
#include "game/ranked/player_ghost.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/scripted_ads.h"
#include "tests/support/listed_replay.h"
#include "tools/level_solver/level_session.h"

namespace {

// A level without a tutorial panel, which would hold a run with taps left out for ever.
constexpr const char* kLevel = "W1R2L1";
constexpr int kFramesToDie = 60 * 120;

engine::Replay LevelReplay() {
  return testing_support::ListedReplay(kLevel, {"easy"});
}

engine::Replay Taps(const engine::Replay& full, std::size_t from, std::size_t to) {
  engine::Replay part = full;
  part.taps.assign(full.taps.begin() + static_cast<long>(from),
                   full.taps.begin() + static_cast<long>(to));
  return part;
}

// One try: the level played with its taps from `cut` on left out, which (for a tap that
// matters) ends in a death.
class ReviveRun {
 public:
  ReviveRun(const engine::Replay& replay, std::size_t from, bool render)
      : full(replay), cut(from), session({kLevel, "easy", Taps(replay, 0, from).taps, render, {}}) {
    auto scripted = std::make_unique<platform::ScriptedAds>();
    ads = scripted.get();
    platform::Ads::Install(std::move(scripted));
    input = session.Engine().GetSystem<engine::InputSystem>();
  }
  ~ReviveRun() { platform::Ads::Install(nullptr); }

  // Plays until the revive offer shows, with an advertisement ready; false if the run never
  // dies or dies too early for an offer.
  bool PlayToTheOffer() {
    for (int frame = 0; frame < kFramesToDie; ++frame) {
      session.Frames(1);
      game::GameManager* manager = session.Manager();
      if (!manager || !manager->ghostMenu) continue;
      if (!ads->IsReady(Placement())) ads->RaiseReady(Placement());
      if (session.GoalReached()) return false;
      if (manager->ghostMenu->gameObject().activeSelf()) return true;
      if (manager->deaths > deathsBefore) return false;
    }
    return false;
  }
  std::string Placement() const { return session.Manager()->ghostMenu->adButton->myPlacementID; }
  game::PlayerGhost& Ghost() const {
    return *dynamic_cast<game::PlayerGhost*>(session.Player()->playerGhost.get());
  }
  engine::Button& OfferButton(const char* name) const {
    return *session.Manager()
                ->ghostMenu->gameObject()
                .FindChild(std::string("Card/") + name)
                ->GetComponent<engine::Button>();
  }
  // The ghost's moment, in seconds after the attempt's release.
  double GhostRunTime() const { return Ghost().GetGhostTime() - input->Origin(); }
  // The ghost stands on the path the full replay takes: before the first tap left out, and no
  // finger down at its moment.
  bool GhostOnTheFullPath() const {
    const double at = GhostRunTime();
    if (cut < full.taps.size() && at > full.taps[cut].first) return false;
    return cut == 0 || full.taps[cut - 1].second < at;
  }
  void Shot(const std::string& name) {
    const char* dir = std::getenv("PT_MENU_SHOTS");
    auto* render = session.Engine().GetSystem<engine::RenderSystem>();
    if (!dir || !render) return;
    render->DrawNow();
    render->SaveScreenshot(std::string(dir) + "/" + name);
  }

  const engine::Replay& full;
  std::size_t cut;
  level_tools::LevelSession session;
  platform::ScriptedAds* ads = nullptr;
  engine::InputSystem* input = nullptr;
  int deathsBefore = 0;
};

TEST(RevivePlay, AnOfferDeclinedRebuildsAndOneWatchedGoesOnFromTheGhostToTheGoal) {
  engine::LogCapture log;
  const engine::Replay full = LevelReplay();
  ASSERT_FALSE(full.taps.empty());
  const bool render = std::getenv("PT_MENU_SHOTS") != nullptr;
  // The last taps first: leaving out a late one dies furthest into the level.
  for (std::size_t cut = full.taps.size(); cut-- > 0;) {
    SCOPED_TRACE("the taps from " + std::to_string(cut) + " on left out");
    ReviveRun run(full, cut, render);
    ASSERT_EQ(run.session.Error(), "");
    const bool offered = run.PlayToTheOffer();
    if (!offered || !run.GhostOnTheFullPath()) continue;
    game::GameManager& manager = *run.session.Manager();
    game::PlayerGhost& ghost = run.Ghost();
    ASSERT_TRUE(ghost.Ghost()->activeSelf()) << "the offer shows the ghost";
    ASSERT_TRUE(ghost.GhostShine()->activeSelf()) << "and its shine";
    const engine::Vector3 shineFrom = ghost.GhostShine()->transform.localPosition();
    run.session.Frames(60);
    run.Shot("revive_offer_shine.png");
    EXPECT_NE(ghost.GhostShine()->transform.localPosition(), shineFrom) << "the shine travels";

    // Declined: the level is built again and played again from its start.
    const float ghostX = ghost.Ghost()->transform.position().x;
    run.input->PlayReplay(Taps(full, 0, cut));
    run.input->WaitForOrigin();
    run.OfferButton("NoThanks").Press();
    EXPECT_FALSE(manager.ghostMenu->gameObject().activeSelf());
    run.deathsBefore = manager.deaths;
    ASSERT_TRUE(run.PlayToTheOffer()) << "the same taps die at the same place again";
    EXPECT_EQ(run.deathsBefore, 1);
    EXPECT_FLOAT_EQ(ghost.Ghost()->transform.position().x, ghostX);
    run.session.Frames(static_cast<int>(60 * manager.ghostMenu->askTime) - 4);
    run.Shot("revive_offer_arrived.png");
    ASSERT_TRUE(manager.ghostMenu->gameObject().activeSelf()) << "the offer still stands";

    // Watched: the advertisement plays over a stopped game, and its reward is the revive.
    const game::PlayerRestoreInformation sample = ghost.Pos.front();
    const double ghostRun = run.GhostRunTime();
    const int stopwatchAtGhost =
        static_cast<int>((sample.timestamp - *manager.gameTimer->startTime) * 1000);
    run.OfferButton("Watch").Press();
    ASSERT_EQ(run.ads->shown.size(), 1u);
    run.ads->RaiseStarted(run.Placement());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    run.ads->RaiseFinished(run.Placement(), platform::ShowResult::Finished);
    for (int frame = 0; frame < 600 && manager.ghostMenu->gameObject().activeSelf(); ++frame) {
      run.session.Frames(1);
    }
    ASSERT_FALSE(manager.ghostMenu->gameObject().activeSelf());
    game::Player& player = *run.session.Player();
    EXPECT_FALSE(player.dead);
    EXPECT_NEAR(player.gameObject().transform.position().x, sample.position.x, 1e-4);
    EXPECT_NEAR(player.gameObject().transform.position().y, sample.position.y, 1e-4);
    EXPECT_NEAR(manager.gameTimer->GetTime(), stopwatchAtGhost, 1) << "rolled back to the ghost";
    EXPECT_FALSE(ghost.Ghost()->activeSelf());

    // The revive countdown ends on some frame; the character moves again on the step after.
    int frames = 0;
    while (player.rigidbody->bodyType() != engine::RigidbodyType2D::Dynamic && frames++ < 600) {
      run.session.Frames(1);
    }
    ASSERT_LT(frames, 600) << "the revive countdown never let the character go";
    // The sample is the character as the step of the ghost's moment began, before it moved; the
    // revived character moves first on the next step. Taps after the ghost's moment fall as many
    // steps after that one as they fell after the ghost's step.
    const double firstStep = engine::Time::fixedTimeAsDouble() + engine::Time::kFixedStep;
    run.input->PlayReplay(Taps(full, cut, full.taps.size()));
    run.input->SetOrigin(firstStep - ghostRun);
    for (int frame = 0; frame < kFramesToDie && !run.session.GoalReached(); ++frame) {
      run.session.Frames(1);
    }
    EXPECT_TRUE(run.session.GoalReached()) << "the revived run does not reach the goal";
    EXPECT_EQ(manager.deaths, 2);
    return;
  }
  FAIL() << "no tap of " << kLevel << " left out dies more than a second in with its ghost on "
         << "the replay's path";
}

}  // namespace
