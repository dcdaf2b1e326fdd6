/*
 * Renders frames and reads pixels back to check what is laid over the drawn world: a wipe, a blur
 * and screen layers. The effects are components on the camera's object, while a layer is
 * registered with the render system and draws later, on top of them.
 */
#include <gtest/gtest.h>

#include "engine/render/box_blur.h"
#include "engine/render/screen_layer.h"
#include "engine/render/screen_transition.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using testing_support::kBlack;
using testing_support::kRed;

class ImageEffectTest : public testing_support::RenderTest {};

TEST_F(ImageEffectTest, TransitionCoversFromBottomLeftAsCutoffRises) {
  camera->backgroundColor = {0, 0, 1, 1};
  auto& wipe = camera->gameObject().AddComponent<engine::ScreenTransition>();
  wipe.color = {1, 0, 0, 1};
  const std::array<int, 3> blue{0, 0, 255};
  struct Case {
    float cutoff;
    std::array<int, 3> bottomLeft;
    std::array<int, 3> topRight;
  };
  // One wipe runs through the cases in rising order. At 0.5 only the bottom-left corner is
  // covered, and 7 must look like 1 because the cutoff is clamped.
  const Case cases[] = {{0, blue, blue}, {0.5f, kRed, blue}, {1, kRed, kRed}, {7, kRed, kRed}};
  for (const Case& c : cases) {
    wipe.SetFloat("_Cutoff", c.cutoff);
    Frames(1);
    EXPECT_EQ(PixelAtScreen(1, 1), c.bottomLeft) << c.cutoff;
    EXPECT_EQ(PixelAtScreen(318, 178), c.topRight) << c.cutoff;
  }
  EXPECT_FLOAT_EQ(wipe.GetFloat("_Cutoff"), 1);  // clamped
  // The edge is soft: some point along the diagonal is neither clear nor covered.
  wipe.SetFloat("_Cutoff", 0.5f);
  EXPECT_GT(wipe.CoverAt(0.5f, 0.5f), 0.0f);
  EXPECT_LT(wipe.CoverAt(0.5f, 0.5f), 1.0f);
}

TEST_F(ImageEffectTest, BlurSoftensAnEdge) {
  auto& r = Place(Solid({255, 255, 255, 255}, 20), {0, 0});
  // The sprite is one unit across, so this makes it 20 units: centred at -10 it fills the left
  // half of the 16 x 9 view, with its other edges out of sight.
  r.transform().SetLocalScale({20, 20, 1});
  r.transform().SetPosition({-10, 0});  // right edge of the white block at x = 0
  Frames(1);
  EXPECT_EQ(PixelAt({-0.1f, 0})[0], 255);
  EXPECT_EQ(PixelAt({0.1f, 0})[0], 0);
  auto& blur = camera->gameObject().AddComponent<engine::BoxBlur>();
  blur.iterations = 2;
  blur.downResolution = 2;
  Frames(1);
  // Both samples lie about two pixels from the edge, where the plain frame read 255 and 0.
  const int justLeft = PixelAt({-0.1f, 0})[0], justRight = PixelAt({0.1f, 0})[0];
  EXPECT_LT(justLeft, 250);
  EXPECT_GT(justRight, 5);
  EXPECT_EQ(PixelAt({-5, 0})[0], 255);  // far from the edge nothing changes
  EXPECT_EQ(PixelAt({5, 0})[0], 0);
}

// Fills a square at the bottom-left corner with green.
class Overlay : public engine::ScreenLayer {
 public:
  int order = 0;
  std::uint8_t green = 255;
  int LayerOrder() const override { return order; }
  void DrawScreen(SDL_Renderer* renderer, int, int height) override {
    SDL_SetRenderDrawColor(renderer, 0, green, 0, 255);
    // SDL counts y down from the top, so the bottom 10 rows start at height - 10.
    const SDL_Rect rect{0, height - 10, 10, 10};
    SDL_RenderFillRect(renderer, &rect);
    lastHeight = height;
  }
  int lastHeight = 0;
};

TEST_F(ImageEffectTest, ScreenLayersDrawAfterEffectsInLayerOrder) {
  auto& wipe = camera->gameObject().AddComponent<engine::ScreenTransition>();
  wipe.SetFloat("_Cutoff", 1);
  Overlay back, front;
  back.order = 5;
  // A dimmer green than front's 255 tells which layer was drawn last.
  back.green = 100;
  front.order = 1;  // added second but drawn first
  render.AddScreenLayer(&back);
  render.AddScreenLayer(&front);
  Frames(1);
  EXPECT_EQ(PixelAtScreen(2, 2), (std::array<int, 3>{0, 100, 0}));
  EXPECT_EQ(back.lastHeight, 180);
  // Layers are registered by address, so both locals are removed before they go out of scope.
  render.RemoveScreenLayer(&back);
  Frames(1);
  EXPECT_EQ(PixelAtScreen(2, 2), (std::array<int, 3>{0, 255, 0}));
  render.RemoveScreenLayer(&front);
}

}  // namespace
