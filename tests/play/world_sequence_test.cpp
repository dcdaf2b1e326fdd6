#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/input/replay.h"
#include "engine/ui/button.h"
#include "game/level/game_manager.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/level_loader.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace {

constexpr int kFramesPerLevel = 60 * 130;  // the longest level and its countdown
constexpr int kFramesForWorldLoad = 60 * 20;

struct SequenceLevel {
  std::string key;
  engine::Replay replay;
};

// World 1's levels in play order with their easy replays; a missing or broken replay fails the
// test before anything is played.
std::vector<SequenceLevel> WorldOneLevels() {
  std::string error;
  std::vector<SequenceLevel> levels;
  for (const auto& listed : level_tools::ManifestLevels(error)) {
    if (listed.key.rfind("W1R", 0) != 0) continue;
    const auto file = listed.file.parent_path() / "replays" / (listed.key + ".easy.json");
    engine::ReplayReadResult read = engine::ReadReplay(file.string());
    EXPECT_TRUE(read.ok) << read.error << " (make it with pebbletreks_solver --level " << listed.key
                         << ")";
    levels.push_back({listed.key, read.replay});
  }
  EXPECT_TRUE(error.empty()) << error;
  return levels;
}

// A replay of the whole of world 1, one level after the other in one running game: each goal's
// next button leads on through the catalogue, and after the last level world 2 opens.
TEST(WorldSequence, ReplaysOfWorldOneLeadIntoWorldTwo) {
  engine::LogCapture log;
  const std::vector<SequenceLevel> levels = WorldOneLevels();
  ASSERT_FALSE(levels.empty()) << "the manifest lists no level of world 1";
  if (::testing::Test::HasFailure()) return;

  level_tools::LevelSession session({"W1R1L1", "easy", levels.front().replay.taps, false, {}});
  ASSERT_EQ(session.Error(), "");
  auto* input = session.Engine().GetSystem<engine::InputSystem>();
  int finished = 0;
  bool subscribed = false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int before = finished;
    for (int frame = 0; frame < kFramesPerLevel && finished == before; ++frame) {
      session.Frames(1);
      if (game::GameManager* manager = session.Manager(); manager && !subscribed) {
        manager->OnLevelFinished.Subscribe([&finished] { ++finished; });
        subscribed = true;
      }
    }
    game::GameManager* manager = session.Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GT(finished, before) << levels[i].key << "'s replay, played after the levels before "
                                << "it, does not reach the goal (" << manager->deaths
                                << " deaths so far)";
    EXPECT_EQ(manager->currentLevelKey, levels[i].key);
    // The next level's taps count from its own countdown.
    if (i + 1 < levels.size()) {
      input->PlayReplay(levels[i + 1].replay);
      input->WaitForOrigin();
    }
    game::GoalMenu* goalMenu =
        manager->ingameCanvas ? manager->ingameCanvas->goalMenu.get() : nullptr;
    ASSERT_TRUE(goalMenu && goalMenu->NextLevelButton) << "the goal menu has no next button";
    goalMenu->NextLevelButton->onClick.Invoke();
  }
  const int worldTwo = 2 + game::LevelLoader::BuildIndexOffsetWorlds;
  for (int frame = 0; frame < kFramesForWorldLoad; ++frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->buildIndex == worldTwo) break;
    session.Frames(1);
  }
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->buildIndex, worldTwo) << "world 2 did not open after the last level of world 1";
}

}  // namespace
