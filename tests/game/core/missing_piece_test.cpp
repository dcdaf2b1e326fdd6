#include "game/core/missing_piece.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/audio/feedback_hooks.h"
#include "game/audio/sound_hooks.h"
#include "game/level/goal_factory.h"
#include "game/player/player_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

using MissingPieceTest = testing_support::GameTest;

// A hook that nothing installed, or a piece that no scene built, says so once, naming the piece;
// the second request is quiet.
TEST_F(MissingPieceTest, EachHookWithoutItsPieceWarnsOnce) {
  struct Case {
    const char* piece;
    std::function<void()> request;
  };
  const Case cases[] = {
      {"BackgroundMusicManager", [] { game::MusicHooks::FadeIn(); }},
      {"VibrationController", [] { game::VibrationHooks::Vibrate("Jump"); }},
      {"The interstitial advertisement provider", [] { game::AdTimeHooks::LogTime(1000); }},
      {"WorldAudioManager", [] { game::SoundHooks::PlayWorld("GoalSplash"); }},
      {"UIAudioManager", [] { game::SoundHooks::PlayUi("Victory"); }},
      {"The character's AudioManager", [] { game::PlayerHooks::PlayPlayerSound("Jump"); }},
      {"GoalFactory", [] { game::GoalFactory::Current(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    log.Clear();
    c.request();
    c.request();
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Lines().back().text.starts_with(std::string(c.piece) + " is missing: "));
    EXPECT_TRUE(game::MissingPiece::Reported(c.piece));
  }
}

// Installed hooks are simply used; the debug canvas and the trapdoors are absent by design
// (without the debug menu, in levels without trapdoors) and stay quiet.
TEST_F(MissingPieceTest, InstalledHooksAndOptionalPiecesSayNothing) {
  int played = 0;
  game::SoundHooks::playWorldSound = [&](const std::string&) { ++played; };
  game::SoundHooks::PlayWorld("Coin");
  game::PlayerHooks::SetDebugIndicator("Grounded", true);
  game::PlayerHooks::BlinkDebugIndicator("Input");
  EXPECT_FALSE(game::PlayerHooks::TrapdoorsOpened());
  EXPECT_EQ(played, 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

}  // namespace
