/*
 * Checks the camera's arithmetic between world units and pixels, which camera main() picks, and
 * the colour a frame is cleared to. The fixture's camera shows 9 units of height, so its 320 x 180
 * frame has 20 pixels per unit.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Vector2;

class CameraTest : public testing_support::RenderTest {};

TEST_F(CameraTest, DefaultViewIsFourteenPointFourUnitsHighAtSixteenByNine) {
  // A fresh camera is needed, since the fixture sets its own orthographicSize to 4.5. 720 / 14.4
  // gives 50 pixels per unit, and 1280 / 50 gives 25.6 units of width.
  engine::Camera& c = engine::SceneObject::Create("c").AddComponent<engine::Camera>();
  c.SetPixelSize(1280, 720);
  const engine::Rect view = c.viewRect();
  EXPECT_FLOAT_EQ(view.height, 14.4f);
  EXPECT_FLOAT_EQ(view.width, 25.6f);
  EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 50.0f);
}

TEST_F(CameraTest, ConvertsBetweenWorldAndBottomLeftScreenPixels) {
  camera->SetPixelSize(320, 180);
  // Off the origin, so a conversion that ignored the position would fail: the 16 x 9 view now
  // spans x 2 to 18 and y -6.5 to 2.5.
  camera->transform().SetPosition({10, -2});
  struct Case {
    Vector2 world;
    Vector2 screen;
  };
  const Case cases[] = {
      {{10, -2}, {160, 90}},     // centre
      {{2, -6.5f}, {0, 0}},      // bottom-left corner
      {{18, 2.5f}, {320, 180}},  // top-right corner
      {{11, -1}, {180, 110}},    // one unit right and up is 20 pixels each
  };
  for (const Case& c : cases) {
    const Vector2 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
    const Vector2 back = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
  const Vector2 viewport = camera->WorldToViewportPoint({18, 2.5f});
  EXPECT_NEAR(viewport.x, 1, 1e-5f);
  EXPECT_NEAR(viewport.y, 1, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
  engine::Camera& other = engine::SceneObject::Create("other").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), &other);
  other.gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, FrameIsClearedWithTheBackgroundColour) {
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  Frames(1);
  const auto pixel = PixelAtScreen(5, 5);
  EXPECT_EQ(pixel, (std::array<int, 3>{51, 102, 153}));
  EXPECT_EQ(camera->pixelWidth(), 320);
}

}  // namespace
