/*
 * Runs small layout and display components inside the shared game fixture and checks what they
 * leave on their targets: a fill amount, a rectangle, a scale, an active flag or a label.
 * Components that need their fields at wake-up go on an inactive object, get their fields, and
 * only then is the object activated. The fixture's frames and clock then drive them, and the
 * checks read the target rather than the component wherever the effect lands there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/components/camera_sprite_mask.h"
#include "game/menus/components/hide_on_platform.h"
#include "game/menus/components/image_automatic_fill.h"
#include "game/menus/components/quillora_camera_sprite_mask.h"
#include "game/menus/components/ui_image_full_size.h"
#include "game/menus/components/version_text.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class LayoutComponentsTest : public testing_support::GameTest {};

TEST_F(LayoutComponentsTest,
       ImageAutomaticFillIsHalfwayAtHalfTimeAndReportsOnceThreeFramesAfterFull) {
  auto& image = SceneObject::Create("Ring").AddComponent<engine::Image>();
  auto& fill = image.gameObject().AddComponent<game::ImageAutomaticFill>();
  fill.image = &image;
  int filled = 0;
  fill.OnFilled += [&] { ++filled; };
  Frames(1);  // Start records the start time
  // The waits below count from the component's own start time, so frames spent before Start cannot
  // shift the halfway point.
  const float start = fill.startTime;
  // A full ring takes 3 s, so 1.5 s must show 0.5. The tolerance of 0.02 equals 0.06 s of filling,
  // which leaves room for the last frame to run past the mark.
  driver.RunUntil([&] { return engine::Time::time() - start >= 1.5f; }, 200);
  EXPECT_NEAR(image.fillAmount, 0.5f, 0.02f);
  driver.RunUntil([&] { return image.fillAmount >= 1; }, 400);
  EXPECT_FALSE(fill.filling);
  // The frame that fills the ring ends the first of the three frames.
  EXPECT_EQ(filled, 0);
  Frames(1);
  EXPECT_EQ(filled, 0);
  Frames(1);
  EXPECT_EQ(filled, 1);
  // Thirty more frames show that the event does not repeat while the ring stays full.
  Frames(30);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(image.fillAmount, 1);
}

TEST_F(LayoutComponentsTest, ImageAutomaticFillWithoutAutomaticStartWaitsForStartFill) {
  auto& image = SceneObject::Create("Ring").AddComponent<engine::Image>();
  // Zeroed by hand so that the check after the idle second does not lean on the image's default.
  image.fillAmount = 0;
  auto& fill = image.gameObject().AddComponent<game::ImageAutomaticFill>();
  fill.image = &image;
  fill.automaticStart = false;
  driver.RunSeconds(1);
  EXPECT_FALSE(fill.filling);
  EXPECT_EQ(image.fillAmount, 0);
  // The clock must begin here. If it ran from creation, the idle second would count too and 2.5 s
  // of 3 would give about 0.83 instead of 0.5.
  fill.StartFill();
  driver.RunSeconds(1.5);
  EXPECT_NEAR(image.fillAmount, 0.5f, 0.02f);
}

TEST_F(LayoutComponentsTest, UiImageFullSizeLinesPicturesUpSideBySide) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  auto sprite = std::make_shared<engine::Sprite>();
  // The sprite is twice as wide as it is high, which is where the expected height of width / 2
  // comes from.
  sprite->width = 200;
  sprite->height = 100;
  std::vector<engine::Image*> images;
  for (int i = 0; i < 3; ++i) {
    SceneObject& page = SceneObject::Create("Page", &canvas);
    page.SetActive(false);
    auto& rect = page.AddComponent<engine::RectTransform>();
    // The anchors stretch each page across the canvas, so its width follows the canvas. The height
    // starts at a fixed 10, and only a change by the component can bring it to the sprite's
    // proportions.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 0.5f};
    rect.sizeDelta = {0, 10};
    auto& image = page.AddComponent<engine::Image>();
    image.sprite = sprite;
    page.AddComponent<game::UiImageFullSize>().image = &image;
    images.push_back(&image);
    page.SetActive(true);
  }
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform& rect = images[i]->rectTransform();
    const float width = rect.Size().x;
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(rect.Size().y, width / 2) << i;
    // Pages line up in creation order, each one width after the last: x is 0, then width, then
    // twice the width.
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, width * i) << i;
  }
}

TEST_F(LayoutComponentsTest, CameraSpriteMaskCoversTheView) {
  SceneObject& cameraObject = SceneObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetPixelSize(1080, 1920);
  camera.orthographicSize = 14.4f;
  SceneObject& mask = SceneObject::Create("Mask");
  SceneObject& twin = SceneObject::Create("QuilloraMask");
  SceneObject& owner = SceneObject::Create("Owner");
  // One inactive owner carries both masks, so both have their target and camera before either
  // wakes.
  owner.SetActive(false);
  auto& plain = owner.AddComponent<game::CameraSpriteMask>();
  plain.spriteMask = &mask;
  plain.cam = &camera;
  auto& quillora = owner.AddComponent<Quillora::CameraSpriteMask>();
  quillora.spriteMask = &twin;
  quillora.cam = &camera;
  owner.SetActive(true);
  // The render system would resize the camera to the window; keep the size under test.
  camera.SetPixelSize(1080, 1920);
  Frames(1);
  // k = 1440 / 1920 x 0.01 x 2 = 0.015
  const engine::Vector3 scale = mask.transform.localScale();
  // This gives 16.2 by 28.8. The height is twice the orthographicSize of 14.4, and the width is
  // that height x 1080 / 1920.
  EXPECT_NEAR(scale.x, 0.015f * 1080, 1e-3f);
  EXPECT_NEAR(scale.y, 0.015f * 1920, 1e-3f);
  // The second mask uses a factor a hundred times larger, 1.5 against 0.015, so x is 1620 here.
  // The tolerance grows by the same hundredfold.
  EXPECT_NEAR(twin.transform.localScale().x, 1.5f * 1080, 0.1f);
}

TEST_F(LayoutComponentsTest, HideOnPlatformHidesOnlyOnListedPlatforms) {
  EXPECT_EQ(game::PlatformFromName("Android"), game::RuntimePlatform::Android);
  EXPECT_EQ(game::PlatformFromName("iOS"), game::RuntimePlatform::IPhone);
  EXPECT_EQ(game::PlatformFromName("Haiku"), game::RuntimePlatform::Unknown);
  struct Case {
    std::vector<game::RuntimePlatform> hide;
    bool visible;
  };
  const game::RuntimePlatform here = game::CurrentPlatform();
  // The first list puts the current platform second, so a match beyond the first entry must count.
  // The second case expects a visible object and so needs the tests to run on something other than
  // Android. An empty list hides nothing.
  for (const Case& c : {Case{{game::RuntimePlatform::Android, here}, false},
                        Case{{game::RuntimePlatform::Android}, true}, Case{{}, true}}) {
    SceneObject& object = SceneObject::Create("StoreButton");
    object.SetActive(false);
    object.AddComponent<game::HideOnPlatform>().platformsToHide = c.hide;
    object.SetActive(true);
    Frames(1);
    // The list size printed on failure is 2, 1 or 0, which is enough to tell the cases apart.
    EXPECT_EQ(object.activeSelf(), c.visible) << c.hide.size();
  }
}

TEST_F(LayoutComponentsTest, VersionTextShowsTheApplicationVersion) {
  // The version is global to the process, so the real one is kept here and put back at the end for
  // the tests that follow.
  const std::string built = engine::Application::Version();
  engine::Application::SetVersionForTesting("1.2.3");
  auto& text = SceneObject::Create("Label").AddComponent<engine::Text>();
  SceneObject& owner = SceneObject::Create("Version");
  owner.SetActive(false);
  owner.AddComponent<game::VersionText>().text = &text;
  owner.SetActive(true);
  // No frame has run since the activation, so the label must be filled in during SetActive itself.
  EXPECT_EQ(text.text, "1.2.3");
  engine::Application::SetVersionForTesting(built);
}

}  // namespace
