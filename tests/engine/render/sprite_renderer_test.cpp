#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace {

using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kRed;

class SpriteRendererTest : public testing_support::RenderTest {
 protected:
  // Left half red, right half blue, 20 x 20 pixels (one unit).
  engine::SpritePtr HalfAndHalf() {
    std::vector<std::uint8_t> data;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool left = x < 10;
        data.insert(data.end(), {static_cast<std::uint8_t>(left ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(left ? 0 : 255), 255});
      }
    }
    return render.sprites().CreateFromPixels("halves", 20, 20, data.data(), 20);
  }
};

TEST_F(SpriteRendererTest, SortingDecidesWhichColourIsOnTop) {
  render.SetSortingLayers({"Background", "Default", "Foreground"});
  auto& red = Place(Solid({255, 0, 0, 255}), {0, 0});
  auto& blue = Place(Solid({0, 0, 255, 255}), {0, 0});
  struct Case {
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    std::array<int, 3> top;
  };
  const Case cases[] = {
      {"Default", 0, "Default", 0, kBlue},     // equal: created later draws later
      {"Default", 1, "Default", 0, kRed},      // higher order on top
      {"Foreground", -5, "Default", 9, kRed},  // layer before order
      {"Background", 9, "Default", 0, kBlue},
      {"NoSuchLayer", 1, "Default", 0, kRed},  // unknown names sort as Default
  };
  for (const Case& c : cases) {
    red.sortingLayerName = c.redLayer;
    red.sortingOrder = c.redOrder;
    blue.sortingLayerName = c.blueLayer;
    blue.sortingOrder = c.blueOrder;
    Frames(1);
    EXPECT_EQ(PixelAt({0, 0}), c.top) << c.redLayer << " " << c.redOrder;
  }
}

TEST_F(SpriteRendererTest, FlipsAndNegativeScaleMirrorThePicture) {
  auto& r = Place(HalfAndHalf(), {0, 0});
  struct Case {
    bool flipX;
    float scaleX;
    std::array<int, 3> left;
  };
  const Case cases[] = {{false, 1, kRed}, {true, 1, kBlue}, {false, -1, kBlue}, {true, -1, kRed}};
  for (const Case& c : cases) {
    r.flipX = c.flipX;
    r.transform().SetLocalScale({c.scaleX, 1, 1});
    Frames(1);
    EXPECT_EQ(PixelAt({-0.25f, 0}), c.left) << c.flipX << " " << c.scaleX;
  }
}

TEST_F(SpriteRendererTest, RotationTurnsThePictureAroundThePivot) {
  auto& r = Place(HalfAndHalf(), {0, 0});
  // Counter-clockwise: the red left half turns towards the bottom. A quarter turn is its own case
  // because the quad is then an upright rectangle again.
  for (float degrees : {60.0f, 90.0f}) {
    r.flipX = false;
    r.transform().SetRotation(degrees);
    Frames(1);
    EXPECT_EQ(PixelAt({0, -0.25f}), kRed) << degrees;
    EXPECT_EQ(PixelAt({0, 0.25f}), kBlue) << degrees;
    r.flipX = true;
    Frames(1);
    EXPECT_EQ(PixelAt({0, -0.25f}), kBlue) << degrees;
  }
}

TEST_F(SpriteRendererTest, TintMultipliesAndHiddenRenderersDrawNothing) {
  auto& r = Place(Solid({255, 255, 255, 255}), {0, 0});
  r.color = {1, 0, 0, 1};
  Frames(1);
  EXPECT_EQ(PixelAt({0, 0}), kRed);
  r.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(PixelAt({0, 0}), kBlack);
  r.SetEnabled(true);
  r.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(PixelAt({0, 0}), kBlack);
}

TEST_F(SpriteRendererTest, DestroyedRendererLeavesTheFrame) {
  auto& r = Place(Solid({255, 0, 0, 255}), {0, 0});
  Frames(1);
  engine::SceneObject::Destroy(&r.gameObject());
  Frames(2);
  EXPECT_EQ(PixelAt({0, 0}), kBlack);
  EXPECT_EQ(render.lastRendererCount(), 0u);
}

// Renderers that tie on layer and order draw in the order they were made, also after others
// left the render system's list (which fills a leaving renderer's place with another).
TEST_F(SpriteRendererTest, TiesDrawInCreationOrderWhateverLeaves) {
  auto& red = Place(Solid({255, 0, 0, 255}), {0, 0});
  auto& green = Place(Solid({0, 255, 0, 255}), {0, 0});
  auto& blue = Place(Solid({0, 0, 255, 255}), {0, 0});
  Frames(1);
  EXPECT_EQ(PixelAt({0, 0}), kBlue);
  engine::SceneObject::Destroy(&red.gameObject());
  Frames(2);
  EXPECT_EQ(PixelAt({0, 0}), kBlue);
  engine::SceneObject::Destroy(&blue.gameObject());
  Frames(2);
  EXPECT_EQ(PixelAt({0, 0}), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(render.lastRendererCount(), 1u);
  EXPECT_TRUE(green.isActiveAndEnabled());
}

TEST_F(SpriteRendererTest, PivotAndScalePlaceTheSprite) {
  std::vector<std::uint8_t> data(20 * 20 * 4, 255);
  auto sprite = render.sprites().CreateFromPixels("corner", 20, 20, data.data(), 20, {0, 0});
  auto& r = Place(sprite, {1, 1});
  r.transform().SetLocalScale({2, 1, 1});
  Frames(1);
  EXPECT_EQ(PixelAt({0.9f, 1.5f}), kBlack);                               // left of the pivot
  EXPECT_EQ(PixelAt({2.9f, 1.5f}), (std::array<int, 3>{255, 255, 255}));  // stretched to x = 3
  EXPECT_EQ(PixelAt({3.1f, 1.5f}), kBlack);
  const engine::Rect b = r.bounds();
  EXPECT_FLOAT_EQ(b.x, 1);
  EXPECT_FLOAT_EQ(b.width, 2);
}

// Half-and-half repeated over 2.5 x 1 units around (0, 0): cells start at x = -1.25, the cut
// last cell keeps the picture's left (red) half, and nothing is drawn past the area.
TEST_F(SpriteRendererTest, TiledSpriteRepeatsOverItsAreaAndCutsTheLastCell) {
  auto& r = Place(HalfAndHalf(), {0, 0});
  r.tileArea = {2.5f, 1};
  Frames(1);
  const std::pair<float, std::array<int, 3>> samples[] = {
      {-1.0f, kRed}, {-0.5f, kBlue}, {0.0f, kRed}, {0.5f, kBlue}, {1.0f, kRed}, {1.4f, kBlack}};
  for (const auto& [x, colour] : samples) EXPECT_EQ(PixelAt({x, 0}), colour) << x;
  EXPECT_EQ(PixelAt({0, 0.6f}), kBlack);
}

}  // namespace
