#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/sprite_animation.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/replay.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/elements/modifiers/jump.h"
#include "game/level/game_manager.h"
#include "game/player/tutorial_input_manipulation.h"
#include "tools/level_solver/level_session.h"

namespace {

template <class T>
T* FindInLevel(const level_tools::LevelSession& session) {
  game::GameManager* manager = session.Manager();
  return manager ? manager->gameObject().GetComponentInChildren<T>() : nullptr;
}

// W1R1L2's replay up to the wall tutorial: the run stands still behind its panel, waiting for the
// tap that closes it.
level_tools::LevelSession::Options UpToTheWall() {
  engine::ReplayReadResult read =
      engine::ReadReplay(std::string(PT_SOURCE_DIR) + "/assets/levels/w1/replays/W1R1L2.easy.json");
  EXPECT_TRUE(read.ok) << read.error;
  auto taps = read.replay.taps;
  while (!taps.empty() && taps.back().first > 14) taps.pop_back();
  return {"W1R1L2", "easy", taps, false, {}};
}

// A player who has never seen the wall tutorial must see what it asks at a glance: the finger
// taps while the game stands still, and a line of words says what to do.
TEST(TutorialLook, TheFingerTapsAndTheWordsSayWhatToDoWhileTheRunWaits) {
  engine::LogCapture log;
  level_tools::LevelSession session(UpToTheWall());
  ASSERT_EQ(session.Error(), "");
  game::TutorialInputManipulation* tutorial = nullptr;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    session.Frames(1);
    tutorial = FindInLevel<game::TutorialInputManipulation>(session);
    if (tutorial && tutorial->infoPanel && tutorial->infoPanel->activeInHierarchy()) break;
  }
  ASSERT_TRUE(tutorial && tutorial->infoPanel && tutorial->infoPanel->activeInHierarchy())
      << "the run never reached the wall tutorial";
  ASSERT_EQ(engine::Time::timeScale(), 0) << "the run goes on under the panel";
  auto* finger = tutorial->infoPanel->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(finger, nullptr);
  std::set<const engine::Sprite*> shown;
  for (int frame = 0; frame < 90; ++frame) {
    session.Frames(1);
    shown.insert(finger->sprite.get());
  }
  EXPECT_GE(shown.size(), 2u) << "the finger stands still";
  auto* hint = tutorial->infoPanel->GetComponentInChildren<engine::Text>();
  ASSERT_NE(hint, nullptr) << "the panel says nothing";
  EXPECT_EQ(hint->text, "At a wall, tap to jump off it!");
  EXPECT_TRUE(hint->gameObject().activeInHierarchy());
}

// A jump leaf glows behind itself, so that it reads as something to use; the glow is only drawn
// and carries no collider of its own.
TEST(TutorialLook, AJumpLeafGlowsBehindItself) {
  engine::LogCapture log;
  level_tools::LevelSession session({"W1R1L3", "easy", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  session.Frames(2);
  auto* leaf = FindInLevel<game::Jump>(session);
  ASSERT_NE(leaf, nullptr);
  engine::SceneObject* glow = nullptr;
  for (std::size_t i = 0; i < leaf->gameObject().childCount(); ++i) {
    if (leaf->gameObject().GetChild(i).name == "Glow") glow = &leaf->gameObject().GetChild(i);
  }
  ASSERT_NE(glow, nullptr);
  auto* look = glow->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(look && look->sprite) << "the glow has no picture";
  EXPECT_LT(look->sortingOrder, leaf->GetComponent<engine::SpriteRenderer>()->sortingOrder);
  EXPECT_EQ(glow->GetComponent<engine::Collider2D>(), nullptr);
}

}  // namespace
