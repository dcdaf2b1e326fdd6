/*
 * Checks that a screen effect can cover the interface from an object that has no Camera of its
 * own: OverlayEffect points at the transition beside it. A red panel fills the canvas and the fade
 * is blue, so the centre pixel tells which one is on top.
 */
#include "engine/render/overlay_effect.h"

#include <gtest/gtest.h>

#include "engine/render/screen_transition.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class OverlayEffectTest : public testing_support::RenderTest {};

TEST_F(OverlayEffectTest, CoversTheInterfaceWithoutACamera) {
  engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  engine::SceneObject& panel = engine::SceneObject::Create("Panel", &canvasObject);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>().color = {1, 0, 0, 1};

  engine::SceneObject& fadeObject = engine::SceneObject::Create("Fade");
  auto& fade = fadeObject.AddComponent<engine::ScreenTransition>();
  fade.color = {0, 0, 1, 1};
  fadeObject.AddComponent<engine::OverlayEffect>().effect = &fade;

  // The cutoff has not been set yet, so this frame relies on a new transition starting out clear.
  Frames(1);
  EXPECT_EQ(PixelAtScreen(160, 90), (std::array<int, 3>{255, 0, 0})) << "clear at cutoff 0";
  fade.SetFloat("_Cutoff", 1);
  Frames(1);
  EXPECT_EQ(PixelAtScreen(160, 90), (std::array<int, 3>{0, 0, 255})) << "covered at cutoff 1";
}

}  // namespace
