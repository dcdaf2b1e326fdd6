/*
 * Tests what the player sees during a level: the countdown, the running time, the goal menu and
 * the toggle between easy and hard. Objects are built by hand, wired through public fields and
 * driven by simulated frames or seconds, and the tests then read back texts, active flags and log
 * lines. Several tests set the time scale to zero, which separates what must go on in real time
 * (countdown, delayed hide) from what must stand still (time display).
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "game/level/countdown_drawer.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/play_mode_switch.h"
#include "game/level/play_mode_toggle.h"
#include "game/ranked/race_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class IngameInterfaceTest : public testing_support::GameTest {
 protected:
  engine::Text& MakeText(const char* name) {
    return SceneObject::Create(name).AddComponent<engine::Text>();
  }
};

TEST_F(IngameInterfaceTest, CountdownReleasesBeforeTheEndAndANewOneReplacesTheOld) {
  SceneObject& object = SceneObject::Create("Countdown");
  auto& countdown = object.AddComponent<game::CountdownDrawer>();
  countdown.countdownAnimation.frames.resize(36);  // 3.0 s at 12 frames per second
  countdown.animationCutoff = 0.5f;
  int first = 0;
  int second = 0;
  engine::Time::SetTimeScale(0);  // counts real time
  countdown.StartCountdown([&] { ++first; });
  driver.RunSeconds(1);
  countdown.StartCountdown([&] { ++second; });
  // The replacement counts from its own start: released at 3.0 - 0.5 = 2.5 s, so nothing has
  // happened at 2.45 s, the action has run by 2.55 s and the object is inactive by 3.05 s. The
  // replaced countdown would have been due 1.5 s into this stretch.
  driver.RunSeconds(2.45);
  EXPECT_EQ(second, 0);
  driver.RunSeconds(0.1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(object.activeSelf()) << "the start signal still shows";
  driver.RunSeconds(0.5);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(first, 0) << "the replaced countdown never calls its action";
}

TEST_F(IngameInterfaceTest, TimeDisplayFreezesWhileTheGameIsPaused) {
  auto& canvas = SceneObject::Create("Canvas").AddComponent<game::IngameCanvas>();
  auto& time = MakeText("Time");
  canvas.TimeDisplayText = &time;
  int reading = 0;
  // Captures `reading` by reference, so a new value shows at the next update without another call
  // from the test.
  canvas.UpdateTime = [&] { canvas.WriteTime(reading); };
  canvas.ShowTime();
  reading = 1500;
  Frames(1);
  EXPECT_EQ(time.text, "1s 500ms");
  engine::Time::SetTimeScale(0);
  reading = 2500;
  Frames(3);
  EXPECT_EQ(time.text, "1s 500ms");
  canvas.HideTime();
  EXPECT_FALSE(time.gameObject().activeSelf());

  auto& name = MakeText("Name");
  canvas.LevelNameText = &name;
  canvas.WriteLevelText(2, 8);
  EXPECT_EQ(name.text, "World 2 - Level 8");
}

TEST_F(IngameInterfaceTest, GoalMenuShowsARecordForAnEqualTime) {
  auto& menu = SceneObject::Create("GoalMenu").AddComponent<game::GoalMenu>();
  auto& score = MakeText("Score");
  auto& best = MakeText("Best");
  SceneObject& popup = SceneObject::Create("Record");
  menu.scoreText = &score;
  menu.highScoreText = &best;
  menu.newRecordPopUp = &popup;
  menu.WriteTime(12345, 12345);
  EXPECT_EQ(score.text, "12s 345ms");
  EXPECT_EQ(best.text, "Best Time: 12s 345ms");
  EXPECT_TRUE(popup.activeSelf());
  // Slower than the best time, so the popup that the previous call showed has to be hidden again.
  menu.WriteTime(13000, 12345);
  EXPECT_FALSE(popup.activeSelf());
  menu.HideTime();
  EXPECT_FALSE(score.gameObject().activeSelf());
}

class PlayModeToggleTest : public testing_support::GameTest {
 protected:
  PlayModeToggleTest() {
    // Subscribed before the first frame, so a mode change announced during start-up would be
    // counted too.
    toggle.onModeChange.Subscribe([this] { ++restarts; });
    Frames(1);
  }
  // Keep `object` declared before `toggle`, which is built from it; both are ready before the
  // constructor body runs.
  SceneObject& object = SceneObject::Create("Toggle");
  game::PlayModeToggle& toggle = object.AddComponent<game::PlayModeToggle>();
  int restarts = 0;
};

TEST_F(PlayModeToggleTest, PressingTheSelectedModeOnlyReplaysTheAnimation) {
  EXPECT_EQ(toggle.selectedMode, game::PlayMode::easy);
  // Drops what start-up logged, so the check for "Easy press" sees the next call alone.
  log.Clear();
  toggle.SetToEasy();
  EXPECT_EQ(restarts, 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Easy press"));
  toggle.SetToHard();
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Hard press"));
  EXPECT_TRUE(game::PlayModeSwitch::IsHardMode());
}

TEST_F(PlayModeToggleTest, AutomaticSwitchToEasyHidesWithoutARestart) {
  toggle.SetToHard();
  // Forgets the restart that the switch to hard has just counted.
  restarts = 0;
  toggle.SetToEasyAutomatic();
  EXPECT_FALSE(game::PlayModeSwitch::IsHardMode());
  // With game time stopped the delay has to run on real time: still shown after 1.2 s, hidden by
  // 1.4 s.
  engine::Time::SetTimeScale(0);
  driver.RunSeconds(1.2);
  EXPECT_TRUE(object.activeSelf());
  driver.RunSeconds(0.2);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(restarts, 0);

  // Already hidden (a level started in hard mode that was never cleared): easy without an error.
  toggle.SetToHard();
  log.Clear();
  toggle.SetToEasyAutomatic();
  EXPECT_FALSE(game::PlayModeSwitch::IsHardMode());
  EXPECT_FALSE(object.activeSelf());
  // An inactive object cannot start a coroutine, so the hidden toggle must change the mode without
  // starting its delayed hide.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error,
                           "Coroutine couldn't be started because the game object 'Toggle' is "
                           "inactive!"));
}

TEST_F(PlayModeToggleTest, ShowsOnlyWhenUnlockedOutsideRacesOnClearedLevels) {
  toggle.CheckActive(true);
  EXPECT_FALSE(object.activeSelf()) << "hard mode not unlocked yet";
  game::PlayModeSwitch::EnableHardMode();
  toggle.CheckActive(false);
  EXPECT_FALSE(object.activeSelf());
  toggle.CheckActive(true);
  EXPECT_TRUE(object.activeSelf());
  // The level is cleared and hard mode unlocked at this point, so the race alone hides the toggle.
  SceneObject::Create("Race").AddComponent<game::RaceManager>().racingMode = true;
  toggle.CheckActive(true);
  EXPECT_FALSE(object.activeSelf());
}

}  // namespace
