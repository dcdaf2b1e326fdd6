/*
 * Measures how many steps pass between a press and take-off, once for the space key and once for a
 * virtual pad's south button, and requires equal counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/virtual_gamepad.h"

namespace {

// The steps from the press until the character leaves the ground, pressed by `press`.
class GamepadJumpTest : public player_test::PlayerTest {
 protected:
  int StepsToTakeOff(const std::function<void()>& press) {
    Spawn();
    EXPECT_TRUE(StepUntil([&] { return player->grounded; }));
    Step(10);
    press();
    int count = 0;
    // Reaching the limit of 60 stands for no jump at all; the test checks for it, since two
    // failures would also be equal.
    while (player->grounded && count < 60) {
      Step();
      ++count;
    }
    return count;
  }
};

TEST_F(GamepadJumpTest, TheSouthButtonJumpsInTheSameFrameAsTheJumpKey) {
  testing_support::VirtualGamepad pad(input);
  if (!pad.Plugged()) GTEST_SKIP() << "SDL cannot attach a virtual game controller here";
  const int byKey = StepsToTakeOff([&] { input.InjectKeyDown(engine::KeyCode::Space); });
  // The key and the first character go away so that the second run starts alike.
  input.InjectKeyUp(engine::KeyCode::Space);
  engine::SceneObject::Destroy(&player->gameObject());
  Step(2);
  const int byPad = StepsToTakeOff([&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true); });
  EXPECT_LT(byKey, 60) << "the key never jumped";
  EXPECT_EQ(byPad, byKey);
}

}  // namespace
