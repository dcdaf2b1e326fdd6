/*
 * Checks the lamps and speed text of a debug overlay, both through its own methods and through the
 * static PlayerHooks, which address a lamp by name. Make builds a canvas with its images and text
 * attached, and tests then run frames to let the first-frame colouring and the timed changes
 * happen. The current canvas is held in a static instance, so the fixture resets it before and
 * after each test.
 */
#include "game/debug/debug_canvas.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_hooks.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using game::DebugCanvas;
using game::PlayerHooks;

// Must differ from the canvas's normalColor and blinkColor, or an untouched lamp could not be told
// from one that was painted.
const Color kUnset{0.5f, 0.5f, 0.5f, 1};

class DebugCanvasTest : public testing_support::GameTest {
 protected:
  DebugCanvasTest() { DebugCanvas::ResetStaticsForTesting(); }
  // Runs before the base fixture's destructor, so the static state is dropped while the game
  // fixture still stands.
  ~DebugCanvasTest() override { DebugCanvas::ResetStaticsForTesting(); }

  // The switch and the references are set before any frame runs, because the first frame already
  // paints the lamps. speedBackground follows the canvas built last.
  DebugCanvas& Make(bool debugging) {
    SceneObject& root = SceneObject::Create("DebugCanvas");
    auto& canvas = root.AddComponent<DebugCanvas>();
    canvas.debugging = debugging;
    canvas.Input = &Lamp(root, "Input");
    canvas.Grounded = &Lamp(root, "Grounded");
    canvas.OnWall = &Lamp(root, "OnWall");
    canvas.BufferedInput = &Lamp(root, "BufferedInput");
    SceneObject& background = SceneObject::Create("Speed", &root);
    speedBackground = &background.AddComponent<engine::Image>();
    speedBackground->color = kUnset;
    // The canvas is given only the text; the background image is the text's parent and is not
    // handed over separately.
    canvas.SpeedText = &SceneObject::Create("SpeedText", &background).AddComponent<engine::Text>();
    return canvas;
  }

  static engine::Image& Lamp(SceneObject& root, const char* name) {
    auto& image = SceneObject::Create(name, &root).AddComponent<engine::Image>();
    image.color = kUnset;
    return image;
  }

  engine::Image* speedBackground = nullptr;
};

TEST_F(DebugCanvasTest, BeforeItsFirstFrameEveryLampAndTheSpeedBackgroundReadNormal) {
  DebugCanvas& canvas = Make(true);
  Frames(1);
  for (const char* name : {"Input", "Grounded", "OnWall", "BufferedInput"}) {
    EXPECT_EQ(canvas.Lamp(name)->color, canvas.normalColor) << name;
  }
  EXPECT_EQ(speedBackground->color, canvas.normalColor);
}

TEST_F(DebugCanvasTest, WithoutDebuggingNothingChanges) {
  DebugCanvas& canvas = Make(false);
  Frames(1);
  canvas.setOn(canvas.Input.get());
  canvas.blink(canvas.Grounded.get());
  canvas.setOff(canvas.OnWall.get());
  canvas.setOff(canvas.BufferedInput.get(), 0.1f);
  canvas.setText(canvas.SpeedText.get(), "Speed: 3.2");
  // Half a second, longer than both the 0.1 s delay and a blink, so a late colour change would
  // show up too.
  Frames(30);
  for (const char* name : {"Input", "Grounded", "OnWall", "BufferedInput"}) {
    EXPECT_EQ(canvas.Lamp(name)->color, kUnset) << name;
  }
  EXPECT_EQ(speedBackground->color, kUnset);
  EXPECT_EQ(canvas.SpeedText->text, "");
}

// The movement code reaches the canvas by lamp name only.
TEST_F(DebugCanvasTest, MovementHooksLightTheNamedLamps) {
  DebugCanvas& canvas = Make(true);
  Frames(1);
  PlayerHooks::SetDebugIndicator("OnWall", true);
  PlayerHooks::SetDebugSpeedText("Speed: 7.5");
  EXPECT_EQ(canvas.OnWall->color, canvas.blinkColor);
  EXPECT_EQ(canvas.SpeedText->text, "Speed: 7.5");
  PlayerHooks::SetDebugIndicator("OnWall", false);
  EXPECT_EQ(canvas.OnWall->color, canvas.normalColor);
  PlayerHooks::SetDebugIndicator("NoSuchLamp", true);  // ignored, not a crash
}

TEST_F(DebugCanvasTest, ABlinkLastsAboutASixthOfASecondOfRealTime) {
  DebugCanvas& canvas = Make(true);
  Frames(1);
  // Game time stands still from here, so only a timer on real time can end the blink.
  engine::Time::SetTimeScale(0);  // real time still runs
  PlayerHooks::BlinkDebugIndicator("Input");
  EXPECT_EQ(canvas.Input->color, canvas.blinkColor);
  // A sixth of a second is about 0.167 s: six frames fall short of it and twelve go past it.
  Frames(6);  // 0.1 s
  EXPECT_EQ(canvas.Input->color, canvas.blinkColor);
  Frames(6);  // 0.2 s
  EXPECT_EQ(canvas.Input->color, canvas.normalColor);
  engine::Time::SetTimeScale(1);
}

TEST_F(DebugCanvasTest, ATimedLampGoesOffAfterItsGameTimeAndWaitsOutAPause) {
  DebugCanvas& canvas = Make(true);
  Frames(1);
  PlayerHooks::ShowDebugIndicatorFor("BufferedInput", 0.25f);
  EXPECT_EQ(canvas.BufferedInput->color, canvas.blinkColor);
  engine::Time::SetTimeScale(0);
  // A full second of real time, four times the lamp's 0.25 s; the lamp stays lit only because its
  // timer counts game time.
  Frames(60);
  EXPECT_EQ(canvas.BufferedInput->color, canvas.blinkColor);
  engine::Time::SetTimeScale(1);
  // About 0.33 s of game time, enough for the 0.25 s that the pause left to run.
  Frames(20);
  EXPECT_EQ(canvas.BufferedInput->color, canvas.normalColor);
}

TEST_F(DebugCanvasTest, ASecondCanvasWarnsAndTheFirstStaysTheInstance) {
  DebugCanvas& first = Make(true);
  // No frame runs in this test, so the warning has to come while the second canvas is being
  // created.
  Make(true);
  EXPECT_EQ(DebugCanvas::instance.get(), &first);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Two Singletons running"), 1);
}

TEST_F(DebugCanvasTest, ACanvasWhoseObjectWasDestroyedIsReplacedWithoutAWarning) {
  DebugCanvas& first = Make(true);
  SceneObject::DestroyImmediate(&first.gameObject());
  DebugCanvas& second = Make(true);
  EXPECT_EQ(DebugCanvas::instance.get(), &second);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Two Singletons running"), 0);
  // This call comes before the new canvas's first frame, which paints the lamps in normalColor;
  // the colour is therefore checked only after the frame and a second call.
  PlayerHooks::SetDebugIndicator("Grounded", true);  // reaches the new one
  Frames(1);
  PlayerHooks::SetDebugIndicator("Grounded", true);
  EXPECT_EQ(second.Grounded->color, second.blinkColor);
}

}  // namespace
