/*
 * Injects pointers, keys, text, an axis and acceleration into the input system and checks how they
 * come out of the static Input queries frame by frame. Injected events are taken in by the next
 * frame, so each step injects, runs a frame and reads. Pointers and the finger's keys merge into
 * one primary button with down, held and up phases. Later tests change the key bindings, capture a
 * key, and compare recordings made with different keys.
 */
#include "engine/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/headless_driver.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

class InputTest : public testing_support::EngineTest {
 protected:
  InputTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())) {}

  // Holds the three phases of the primary button together, so one comparison also catches a phase
  // that should have been off.
  struct Primary {
    bool down, held, up;
    bool operator==(const Primary&) const = default;
  };
  static Primary Read() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }

  engine::InputSystem& input;
};

TEST_F(InputTest, PointerGoesDownHoldsAndGoesUpOnePhasePerFrame) {
  input.InjectPointerDown({100, 200});
  Frames(1);
  // The press frame reports both down and held, while the release frame reports up without held.
  EXPECT_EQ(Read(), (Primary{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
  EXPECT_FALSE(Input::primaryFromKeyboard());
  input.InjectPointerMove({110, 205});
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, true, false}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  // The change since the previous frame: 110 - 100 = 10 and 205 - 200 = 5.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5));
  input.InjectPointerUp({110, 205});
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, false, true}));
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, false, false}));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapShorterThanAFrameIsStillSeenHeldThenReleased) {
  input.InjectPointerDown({5, 5});
  // Both events arrive before a single frame; the release is put off to the next one, so code that
  // polls once per frame cannot miss the tap.
  input.InjectPointerUp({5, 5});
  Frames(1);
  EXPECT_EQ(Read(), (Primary{true, true, false}));
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, false, true}));
}

TEST_F(InputTest, SpaceAndUpActAsTheFingerWithoutAPosition) {
  input.InjectPointerMove({40, 50});
  input.InjectKeyDown(KeyCode::Space);
  Frames(1);
  EXPECT_EQ(Read(), (Primary{true, true, false}));
  EXPECT_TRUE(Input::primaryFromKeyboard());
  // Keys press the primary button but add no touch, so code that reads touches sees nothing of
  // them.
  EXPECT_EQ(Input::touchCount(), 0);
  input.InjectKeyDown(KeyCode::UpArrow);
  // Up is pressed before Space is released, so the finger passes from one key to the other with
  // neither a new down nor an up.
  input.InjectKeyUp(KeyCode::Space);
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, true, false}));  // Up still holds it
  input.InjectKeyUp(KeyCode::UpArrow);
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, false, true}));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(InputTest, TwoFingersGiveTwoTouchesForAPinch) {
  input.InjectPointerDown({100, 100}, 0);
  input.InjectPointerDown({200, 100}, 1);
  Frames(1);
  input.InjectPointerMove({90, 100}, 0);
  input.InjectPointerMove({210, 100}, 1);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  const auto a = Input::GetTouch(0), b = Input::GetTouch(1);
  EXPECT_EQ(a.fingerId, 0);
  EXPECT_EQ(b.fingerId, 1);
  const float now = Vector2::Distance(a.position, b.position);
  // Taking each delta off gives last frame's positions: the fingers were 200 - 100 = 100 apart and
  // are now 210 - 90 = 120, so the pinch opened by 20.
  const float before =
      Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  EXPECT_FLOAT_EQ(now - before, 20);
  input.InjectPointerUp({90, 100}, 0);
  Frames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  // Touches are indexed by their place in the list, not by finger: with finger 0 gone, finger 1
  // moves to index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButton(0));  // the remaining finger keeps the pointer held
}

TEST_F(InputTest, HorizontalAxisKeysOverrideTheStick) {
  struct Case {
    std::vector<KeyCode> keys;
    float stick;
    float expected;
  };
  // One held direction beats the stick, as when A gives -1 against 0.5; the stick counts with no
  // key held or with opposite keys.
  const Case cases[] = {{{}, 0, 0},
                        {{KeyCode::RightArrow}, 0, 1},
                        {{KeyCode::A}, 0.5f, -1},
                        {{KeyCode::A, KeyCode::D}, 0.5f, 0.5f},  // keys cancel: the stick reads
                        {{}, -0.75f, -0.75f}};
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) input.InjectKeyDown(k);
    input.InjectAxis(c.stick);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    // Releases the keys and runs a frame so that none carries over into the next case.
    for (KeyCode k : c.keys) input.InjectKeyUp(k);
    Frames(1);
  }
}

TEST_F(InputTest, EscapeIsTheBackKeyAndTextIsPerFrame) {
  input.InjectKeyDown(KeyCode::Escape);
  input.InjectText("hé");
  input.InjectAcceleration({0.25f, -1, 0});
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::inputString(), "hé");
  EXPECT_EQ(Input::acceleration(), engine::Vector3(0.25f, -1, 0));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // Escape was never released, so it stays held, while its down phase and the typed text last one
  // frame only.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace

namespace {

// The finger's keys are a binding: any of them presses it, two held hold it once, and a key
// taken off it lets go of what it held.
TEST_F(InputTest, TheFingerKeysAreTheBindingsAndTwoHoldItOnce) {
  using engine::InputAction;
  // The new list replaces the default keys rather than adding to them, which is why Space stops
  // working as the finger.
  input.SetBinding(InputAction::Finger, {'j', 'k'});
  input.InjectKeyDown(KeyCode::Space);
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "Space is no longer a finger key";
  EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "but still a key";
  input.InjectKeyUp(KeyCode::Space);
  input.InjectRawKeyDown('j');
  Frames(1);
  EXPECT_EQ(Read(), (Primary{true, true, false}));
  input.InjectRawKeyDown('k');
  input.InjectRawKeyUp('j');
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, true, false})) << "k still holds it";
  // Rebinding must release the finger itself: k is still physically down, so no key event would
  // come to end the hold.
  input.SetBinding(InputAction::Finger, {'j'});
  Frames(1);
  EXPECT_EQ(Read(), (Primary{false, false, true})) << "k was taken off while held";
  input.InjectRawKeyUp('k');

  // A key being bound reaches nothing else.
  input.SetBinding(InputAction::Back, {SDLK_ESCAPE});
  // Capture takes one key press: Escape is reported as captured for that frame and does not
  // trigger Back. A frame later the captured key is cleared and capturing has ended, so the second
  // Escape press does reach Back.
  input.CaptureNextKey();
  input.InjectRawKeyDown(SDLK_ESCAPE);
  Frames(1);
  EXPECT_EQ(input.CapturedKey(), SDLK_ESCAPE);
  EXPECT_FALSE(Input::GetActionDown(InputAction::Back));
  input.InjectRawKeyUp(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(input.CapturedKey());
  EXPECT_FALSE(input.Capturing());
  input.InjectRawKeyDown(SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(Input::GetActionDown(InputAction::Back));
  EXPECT_EQ(engine::InputSystem::KeyName(SDLK_LSHIFT), "Left Shift");
}

// The same taps pressed with a rebound key record the same replay as with Space.
// Each recording builds an engine of its own, so this test stands outside the fixture's engine:
// only one engine may exist at a time.
TEST(InputRecordingTest, ARunRecordedWithAReboundKeyRecordsTheSameTaps) {
  // Plays the same three taps with the given key and returns what was recorded. The engine is
  // local, so it is gone before the next call builds its own.
  const auto record = [](int key, std::vector<int> binding) {
    engine::Engine e;
    auto& system = e.AddSystem(std::make_unique<engine::InputSystem>());
    system.SetBinding(engine::InputAction::Finger, std::move(binding));
    // The key code in the name gives each recording a file of its own.
    const auto path =
        std::filesystem::temp_directory_path() / ("pt_rebound_" + std::to_string(key) + ".json");
    system.StartRecording(path.string(), "W1R1L1", "easy");
    engine::HeadlessDriver steps(e);
    // Frame counts at which the key goes down and up; the pair {30, 31} is a tap held for a single
    // frame.
    for (auto [down, up] : {std::pair{10, 14}, std::pair{30, 31}, std::pair{50, 70}}) {
      while (engine::Time::frameCount() < down) steps.Step();
      system.InjectRawKeyDown(key);
      while (engine::Time::frameCount() < up) steps.Step();
      system.InjectRawKeyUp(key);
    }
    // Runs on past the last release, at frame 70, so that it is taken in before the recording is
    // finished.
    steps.Step(5);
    system.FinishRecording();
    std::filesystem::remove(path);
    return system.Recorded().taps;
  };
  const auto bySpace =
      record(SDLK_SPACE, engine::InputSystem::DefaultBinding(engine::InputAction::Finger));
  // Without this check, two recordings that both missed every tap would compare equal and pass.
  EXPECT_EQ(bySpace.size(), 3u);
  EXPECT_EQ(record('j', {'j'}), bySpace);
}

}  // namespace
