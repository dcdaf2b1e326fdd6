/*
 * Checks the frame-time label: its wording, its height and the smoothing behind it. The first two
 * are static functions tested on plain numbers. The last test puts the component on a canvas 720
 * pixels high and compares the label with those same functions.
 */
#include "game/debug/fps_display.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

using game::FpsDisplay;

TEST(FpsDisplayLabelTest, ReadsMillisecondsToATenthAndWholeFramesPerSecond) {
  // 0.0166 s is 16.6 ms, and 1 / 0.0166 is about 60.2, shown as 60.
  EXPECT_EQ(FpsDisplay::LabelText(0.0166f), "16.6 ms (60 fps)");
  EXPECT_EQ(FpsDisplay::LabelText(0.1f), "100.0 ms (10 fps)");
  EXPECT_EQ(FpsDisplay::LabelText(0.004f), "4.0 ms (250 fps)");
}

TEST(FpsDisplayLabelTest, HeightIsTwoPercentOfTheScreenRoundedDown) {
  // 2% of 720 is 14.4, giving 14; 1080 gives 21.6, so 21; 49 gives 0.98, so 0.
  EXPECT_EQ(FpsDisplay::LabelHeight(720), 14);
  EXPECT_EQ(FpsDisplay::LabelHeight(1080), 21);
  EXPECT_EQ(FpsDisplay::LabelHeight(49), 0);
}

class FpsDisplayTest : public testing_support::GameTest {};

TEST_F(FpsDisplayTest, SmoothsTheFrameTimeAndSurvivesSceneLoads) {
  engine::SceneObject& root = engine::SceneObject::Create("FpsDisplay");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvas.SetScreenSize({1280, 720});
  auto& display = root.AddComponent<FpsDisplay>();
  EXPECT_EQ(root.scene(), &engine::SceneManager::DontDestroyOnLoadScene());
  Frames(1);
  EXPECT_NEAR(display.deltaTime, (1.0f / 60) * 0.1f, 1e-6f);  // one tenth of the way
  // Each frame leaves nine tenths of the remaining gap, so after 200 more practically nothing of
  // it is left.
  Frames(200);
  EXPECT_NEAR(display.deltaTime, 1.0f / 60, 1e-4f);
  engine::Text* label = display.label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, FpsDisplay::LabelText(display.deltaTime));
  EXPECT_EQ(label->fontSize, 14);
  EXPECT_EQ(label->color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(label->alignment, engine::TextAnchor::UpperLeft);
}

}  // namespace
