/*
 * Tests the layer through which gameplay reads the touch button, where a scripted fake touch can
 * replace the real finger. The tests inject pointer events or start and end a fake touch, step
 * frame by frame, and compare the three flags for pressed, held and released. While a fake touch
 * runs, it alone is read; after its release frame the real input counts again.
 */
#include "game/player/input_manipulation.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/support/game_fixture.h"

namespace {

using game::InputManipulation;

class InputManipulationTest : public testing_support::GameTest {
 protected:
  InputManipulationTest()
      : input(engine->AddSystem(std::make_unique<engine::InputSystem>())),
        manipulation(engine::SceneObject::Create("Input").AddComponent<InputManipulation>()) {}

  struct Read {
    bool down, held, up;
    bool operator==(const Read&) const = default;
  };
  // What the jump controller reads in the current frame.
  static Read Now() {
    return {InputManipulation::ReadButtonDown(0), InputManipulation::ReadButton(0),
            InputManipulation::ReadButtonUp(0)};
  }
  // Runs one frame and reads in its Update, where gameplay reads.
  Read NextFrame() {
    Frames(1);
    return Now();
  }

  // Declared first so that the input system is added before the component is created.
  engine::InputSystem& input;
  InputManipulation& manipulation;
};

TEST_F(InputManipulationTest, WithoutAFakeTouchTheRealFingerIsRead) {
  input.InjectPointerDown({1, 1});
  EXPECT_EQ(NextFrame(), (Read{true, true, false}));
  input.InjectPointerUp({1, 1});
  EXPECT_EQ(NextFrame(), (Read{false, false, true}));
}

TEST_F(InputManipulationTest, AFakeTapReadsPressedHeldReleasedThenRealAgain) {
  Frames(1);
  manipulation.StartFakeTouch();
  EXPECT_EQ(Now(), (Read{true, false, false})) << "pressed, not yet held, in its first frame";
  input.InjectPointerDown({1, 1});  // the real finger is ignored while faking
  EXPECT_EQ(NextFrame(), (Read{false, true, false}));
  EXPECT_EQ(NextFrame(), (Read{false, true, false}));
  // Ending takes effect on the next frame: the current one still reads held, the next reads
  // released.
  manipulation.EndFakeTouch();
  EXPECT_EQ(Now(), (Read{false, true, false}));
  EXPECT_EQ(NextFrame(), (Read{false, false, true}));
  EXPECT_EQ(NextFrame(), (Read{false, true, false})) << "the real finger counts again";
}

TEST_F(InputManipulationTest, EndingTwiceWhileHeldStartsTwoReleasesAndEndingIdleLogs) {
  manipulation.StartFakeTouch();
  Frames(1);
  manipulation.EndFakeTouch();
  manipulation.EndFakeTouch();
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Fake touch ended twice"));
  Frames(3);
  EXPECT_EQ(Now(), (Read{false, false, false}));
  // The fake touch is over by now, so this call logs and leaves the flags alone.
  manipulation.EndFakeTouch();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Fake touch ended twice"));
  EXPECT_EQ(Now(), (Read{false, false, false}));
}

}  // namespace
