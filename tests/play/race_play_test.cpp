// A race over a whole region of world 1 played headless through the levels' own replays, with
// the game's desktop game service and its leaderboard file: one stopwatch over the region,
// deaths on its first and on a later level, and the race panel at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_services_setup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/replay.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/game_timer.h"
#include "game/level/ingame_canvas.h"
#include "game/player/player.h"
#include "game/ranked/best_run_store.h"
#include "game/ranked/leaderboard_entry.h"
#include "game/ranked/race_manager.h"
#include "game/ranked/ranked_menu.h"
#include "game/services/play_games_controller.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/game_services/service_record.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace {

using game::GameManager;
using game::Save;

constexpr const char* kRegion = "W1R1";
constexpr int kFramesPerLevel = 60 * 130;  // the longest level, its countdown and a death

// The region's levels in play order with the replays a race plays: the hard one where the level
// has a hard variant, else the easy one (the same map).
std::vector<std::pair<std::string, engine::Replay>> RegionLevels() {
  std::string error;
  std::vector<std::pair<std::string, engine::Replay>> levels;
  for (const auto& listed : level_tools::ManifestLevels(error)) {
    if (listed.key.rfind(std::string(kRegion) + "L", 0) != 0) continue;
    const auto folder = listed.file.parent_path() / "replays";
    auto file = folder / (listed.key + ".hard.json");
    if (!std::filesystem::exists(file)) file = folder / (listed.key + ".easy.json");
    engine::ReplayReadResult read = engine::ReadReplay(file.string());
    EXPECT_TRUE(read.ok) << read.error;
    levels.emplace_back(listed.key, read.replay);
  }
  EXPECT_TRUE(error.empty()) << error;
  return levels;
}

// The desktop service's file as another evening on this computer left it: two other players'
// race times on the region, and this player signed in.
void WriteServiceFile() {
  platform::ServiceRecord record;
  record.profiles = {{"p-tess", "Tess", {}}, {"p-rook", "Rook", {}}, {"p-moss", "Moss", {}}};
  record.signedIn = "p-tess";
  record.leaderboards["race.1_1"] = {{"p-rook", 25000}, {"p-moss", 9000000}};
  std::ofstream(std::filesystem::path(engine::Application::PersistentDataPath()) /
                platform::DesktopGameServices::kFileName)
      << record.ToJson();
}

class RacePlay : public ::testing::Test {
 protected:
  engine::LogCapture log;
};

TEST_F(RacePlay, ARegionRacedThroughItsReplaysEndsOnThePanelWithItsLeaderboard) {
  const auto levels = RegionLevels();
  ASSERT_GE(levels.size(), 2u) << "a race needs a region of at least two levels";
  if (HasFailure()) return;
  const char* shots = std::getenv("PT_MENU_SHOTS");
  level_tools::LevelSession session(
      {levels[0].first, "hard", levels[0].second.taps, shots != nullptr, {}});
  ASSERT_EQ(session.Error(), "");
  // Played through once in easy mode, so the region can be raced; two levels have a hard best
  // already: one the race cannot beat, one it must.
  for (const auto& [key, replay] : levels) Save::SetInt(key, 1);
  GameManager::SetHighscore(levels[1].first, 1);
  const std::string beaten = levels.back().first;
  GameManager::SetHighscore(beaten, 99999999);
  WriteServiceFile();
  app::InstallGameServices();
  ASSERT_TRUE(game::PlayGamesController::instance && game::RaceManager::instance);
  game::PlayGamesController::instance->Authenticate();
  game::RaceManager::instance->BeginMode();

  auto* input = session.Engine().GetSystem<engine::InputSystem>();
  std::vector<int> totals;  // the stopwatch at each goal
  bool subscribed = false;
  // Each level dies once on its first attempt if it is one of these, that many seconds in.
  struct Death {
    std::size_t level;
    double at;
    int timeAtDeath = -1;
    bool checked = false;
  };
  std::vector<Death> deaths = {{0, 1.5}, {1, 2.0}};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::size_t before = totals.size();
    for (int frame = 0; frame < kFramesPerLevel && totals.size() == before; ++frame) {
      session.Frames(1);
      GameManager* manager = session.Manager();
      if (!manager) continue;
      if (!subscribed) {
        manager->OnLevelFinished.Subscribe(
            [&totals, manager] { totals.push_back(manager->lastFinishTime); });
        subscribed = true;
      }
      for (Death& d : deaths) {
        if (d.level != i || d.checked || !session.Released()) continue;
        if (d.timeAtDeath < 0 && session.RunSeconds() >= d.at) {
          session.Player()->Kill();
          d.timeAtDeath = manager->gameTimer->GetTime();
          // The attempt after the rebuild plays the level's taps from its own release.
          input->PlayReplay(levels[i].second);
          input->WaitForOrigin();
        } else if (d.timeAtDeath >= 0) {
          // The first frame of the new attempt.
          const int expected = d.level == 0 ? 0 : d.timeAtDeath;
          const int now = manager->gameTimer->GetRunningTime();
          EXPECT_GE(now, expected) << levels[i].first;
          EXPECT_LT(now, expected + 40) << levels[i].first << ": the stopwatch "
                                        << (d.level == 0 ? "starts from zero" : "resumes");
          d.checked = true;
        }
      }
    }
    ASSERT_GT(totals.size(), before) << levels[i].first << " is not finished in the race";
    if (i + 1 < levels.size()) {
      input->PlayReplay(levels[i + 1].second);
      input->WaitForOrigin();
    }
  }
  for (const Death& d : deaths) EXPECT_TRUE(d.checked) << levels[d.level].first;
  GameManager* manager = session.Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->racingMode);
  EXPECT_EQ(manager->deaths, 2);

  // One stopwatch over the region: each level's goal reads the running total.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].first);
    if (i > 0) {
      EXPECT_GT(totals[i], totals[i - 1]);
    }
    EXPECT_EQ(GameManager::GetClearedAs(levels[i].first), 2);
    const int expectedBest = i == 1 ? 1 : totals[i];
    EXPECT_EQ(GameManager::GetHighscore(levels[i].first), expectedBest);
  }
  EXPECT_EQ(GameManager::GetClearedAs(kRegion), 2);
  EXPECT_EQ(GameManager::GetHighscore(kRegion), totals.back());
  // The race is the region's best-run ghost, whole; its levels are none of their own.
  game::BestRunStore ghosts;
  ghosts.Load(engine::Application::PersistentDataPath());
  ASSERT_NE(ghosts.Find(kRegion), nullptr);
  EXPECT_EQ(ghosts.Find(kRegion)->timeMs, totals.back());
  EXPECT_EQ(ghosts.Find(kRegion)->LevelAt(0), 1);
  EXPECT_EQ(ghosts.Find(levels[0].first), nullptr);

  // The panel: the post, then the preview of the board with this race on it.
  session.Frames(10);
  ASSERT_TRUE(manager->ingameCanvas && manager->ingameCanvas->rankedMenu);
  auto* panel = manager->ingameCanvas->rankedMenu->GetComponent<game::RankedMenu>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->LeaderboardID, "1_1");
  EXPECT_FALSE(panel->LoadingOverlay->activeSelf());
  engine::SceneObject& rows = *panel->LeaderboardTransform;
  ASSERT_GE(rows.childCount(), 21u);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    names.push_back(rows.GetChild(i).GetComponent<game::LeaderboardEntry>()->NameText->text);
  }
  EXPECT_EQ(names[0], "Rook") << "the board is ordered by time";
  EXPECT_EQ(names[1], "Tess");
  EXPECT_EQ(names[2], "Moss");
  EXPECT_EQ(rows.GetChild(3).GetComponent<game::LeaderboardEntry>()->NameText->text, "-");
  EXPECT_TRUE(panel->PlayersPosObject->activeSelf());
  EXPECT_EQ(panel->PositionText->text, " 2.");
  if (shots) {
    auto* render = session.Engine().GetSystem<engine::RenderSystem>();
    render->DrawNow();
    render->SaveScreenshot(std::string(shots) + "/race_panel.png");
  }
}

}  // namespace
