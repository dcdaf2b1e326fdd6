/*
 * Feeds a virtual game controller and injected keys into the input system and checks what the
 * static Input queries report. The usual cycle is to change a button, axis or key, run a frame so
 * the system takes it in, then read the result, since the phases checked last a single frame. The
 * tests cover the finger, the pause and back actions, navigation steps and submit, key capture,
 * and a pad unplugged and plugged in again.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/virtual_gamepad.h"

namespace {

using engine::Input;
using engine::InputAction;
using engine::NavigationStep;

class GamepadTest : public testing_support::EngineTest {
 protected:
  // The pad is built from the input system, so input must stay declared before pad: members are
  // initialised in declaration order.
  GamepadTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())), pad(input) {}

  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test goes on without a
    // working pad.
    if (!pad.Plugged()) GTEST_SKIP() << "SDL cannot attach a virtual game controller here";
    ASSERT_TRUE(input.GamepadConnected());
  }

  engine::InputSystem& input;
  testing_support::VirtualGamepad pad;
};

TEST_F(GamepadTest, SouthButtonAndRightTriggerAreTheFingerLikeAKey) {
  // Each way of pressing goes down in the frame after the press, without a position.
  struct Way {
    const char* name;
    std::function<void(bool)> press;
  };
  const std::vector<Way> ways = {
      {"Space",
       [&](bool d) {
         d ? input.InjectKeyDown(engine::KeyCode::Space)
           : input.InjectKeyUp(engine::KeyCode::Space);
       }},
      {"south button", [&](bool d) { pad.Button(SDL_CONTROLLER_BUTTON_A, d); }},
      {"right trigger",
       [&](bool d) { pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, d ? 32767 : pad.kTriggerOut); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.press(true);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Also true for the pad: the flag tells that the finger came without a position, not that a
    // key caused it.
    EXPECT_TRUE(Input::primaryFromKeyboard());
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    way.press(false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Lets the release phase pass, so the next way starts with the finger at rest.
    Frames(1);
  }
}

TEST_F(GamepadTest, StartPausesEastIsBackAndTheDpadSteps) {
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Frames(1);
  EXPECT_TRUE(Input::GetActionDown(InputAction::Pause));
  EXPECT_FALSE(Input::GetActionDown(InputAction::Back));
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  Frames(1);
  EXPECT_TRUE(Input::GetActionDown(InputAction::Back));
  // East must not act as the finger, unlike the south button.
  EXPECT_FALSE(Input::GetMouseButton(0));
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  for (auto [button, step] : {std::pair{SDL_CONTROLLER_BUTTON_DPAD_UP, NavigationStep::Up},
                              std::pair{SDL_CONTROLLER_BUTTON_DPAD_DOWN, NavigationStep::Down},
                              std::pair{SDL_CONTROLLER_BUTTON_DPAD_LEFT, NavigationStep::Left},
                              std::pair{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NavigationStep::Right}}) {
    pad.Button(button, true);
    Frames(1);
    EXPECT_EQ(Input::navigationStep(), step);
    pad.Button(button, false);
    Frames(1);
    // Also shows that the release itself makes no step.
    EXPECT_EQ(Input::navigationStep(), NavigationStep::None);  // one step per press
  }
}

// The arrow keys step as the d-pad does (Up still jumps as a finger key), and Return or the
// south button presses what the steps reached; a key being bound steps nowhere.
TEST_F(GamepadTest, ArrowKeysStepAndReturnOrTheSouthButtonSubmit) {
  using engine::KeyCode;
  for (auto [key, step] : {std::pair{KeyCode::UpArrow, NavigationStep::Up},
                           std::pair{KeyCode::DownArrow, NavigationStep::Down},
                           std::pair{KeyCode::LeftArrow, NavigationStep::Left},
                           std::pair{KeyCode::RightArrow, NavigationStep::Right}}) {
    input.InjectKeyDown(key);
    Frames(1);
    EXPECT_EQ(Input::navigationStep(), step);
    // Up is a finger key as well, yet pressing the finger by it does not submit.
    EXPECT_FALSE(Input::submitDown());
    input.InjectKeyUp(key);
    Frames(1);
    EXPECT_EQ(Input::navigationStep(), NavigationStep::None);
  }
  input.InjectKeyDown(KeyCode::Return);
  Frames(1);
  EXPECT_TRUE(Input::submitDown());
  input.InjectKeyUp(KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(Input::submitDown());
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(1);
  EXPECT_TRUE(Input::submitDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "and is the finger as well";
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Frames(1);
  // Capture has to be requested before the key goes down; that press then goes to CapturedKey
  // instead of making a step.
  input.CaptureNextKey();
  input.InjectKeyDown(KeyCode::DownArrow);
  Frames(1);
  EXPECT_EQ(Input::navigationStep(), NavigationStep::None);
  EXPECT_TRUE(input.CapturedKey().has_value());
}

TEST_F(GamepadTest, APadPulledOutLetsGoAndOnePluggedInLaterPlays) {
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  // The second frame takes the press past its down phase, so the pad is pulled out while the
  // finger is simply held.
  Frames(2);
  ASSERT_TRUE(Input::GetMouseButton(0));
  pad.Unplug();
  // The lost connection shows at once, without a frame, but the finger's release is only seen in
  // the frame after it.
  EXPECT_FALSE(input.GamepadConnected());
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  pad.Plug();
  EXPECT_TRUE(input.GamepadConnected());
  // A fresh press after plugging in must give a new down phase, which proves the hold from before
  // did not stick.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
