/*
 * Tests the visual helpers of the menus: a frame blur, a blit through a material, store button
 * styling, and particle previews drawn inside a canvas. The size and rectangle calculations are
 * tested as plain functions, and the blur is run on a software renderer and read back as pixels.
 * The particle tests build a canvas with a holder object, let frames run so the components can
 * act, and then look at the preview the adder has created.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/particles/particle_system.h"
#include "engine/render/screen_transition.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/components/box_blur.h"
#include "game/menus/components/playstore_icon_switch.h"
#include "game/menus/components/simple_blit.h"
#include "game/menus/components/switch_button_text_color_android_ios.h"
#include "game/menus/components/ui_particle_adder.h"
#include "game/menus/components/ui_particle_changer.h"
#include "game/menus/components/ui_particle_renderer.h"
#include "game/player/playerfactory.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class EffectsAndParticlesTest : public testing_support::GameTest {};

TEST(BoxBlurSize, DownResHalvesTheFrameThatManyTimes) {
  using Size = game::BoxBlur::Size;
  // Two halvings divide each side by four: 1080 becomes 270 and 1920 becomes 480.
  EXPECT_EQ(game::BoxBlur::WorkingSize(1080, 1920, 2), (Size{270, 480}));
  EXPECT_EQ(game::BoxBlur::WorkingSize(1080, 1920, 0), (Size{1080, 1920}));
  // Halving 3 four times would reach 0, so each side is held at 1 or more.
  EXPECT_EQ(game::BoxBlur::WorkingSize(3, 3, 4), (Size{1, 1}));
}

TEST_F(EffectsAndParticlesTest, BoxBlurSoftensAnEdgeOfAFullHdPortraitFrame) {
  // A software renderer draws into this surface in memory, so the test needs no window or graphics
  // card.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  SDL_Texture* frame =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920);
  SDL_SetRenderTarget(renderer, frame);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  // The frame is black up to x = 539 and white from x = 540, which gives one sharp vertical edge
  // to blur.
  const SDL_Rect right{540, 0, 540, 1920};
  SDL_RenderFillRect(renderer, &right);

  auto& blur = SceneObject::Create("Camera").AddComponent<game::BoxBlur>();
  blur.DownRes = 2;
  blur.Iterations = 1;
  blur.Apply(renderer, frame, 1080, 1920);

  Uint32 row[1080];
  const SDL_Rect line{0, 960, 1080, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_RGBA32, row, sizeof(row)), 0);
  // RGBA32 names the byte order in memory, so on a little-endian machine red is the lowest byte of
  // each pixel.
  auto red = [&](int x) { return static_cast<int>(row[x] & 0xff); };
  // These columns lie far from the edge at 540, so they must stay nearly pure black and white; a
  // blur that darkened or brightened the whole frame would fail here.
  EXPECT_LT(red(100), 10);
  EXPECT_GT(red(1000), 245);
  // One working pixel is four frame pixels: a single box pass smears the edge over several.
  int grey = 0;
  for (int x = 0; x < 1080; ++x) grey += red(x) > 20 && red(x) < 235 ? 1 : 0;
  EXPECT_GE(grey, 4);
  // The texture belongs to the renderer and the renderer draws into the surface, so they are
  // released in that order.
  SDL_DestroyTexture(frame);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(EffectsAndParticlesTest, SimpleBlitDrawsThroughItsMaterialOnlyWhenSet) {
  auto& blit = SceneObject::Create("Camera").AddComponent<game::SimpleBlit>();
  // With no material there is nothing to draw through, so the component counts as idle.
  EXPECT_TRUE(blit.IsIdle());
  auto& wipe = SceneObject::Create("Wipe").AddComponent<engine::ScreenTransition>();
  blit.TransitionMaterial = &wipe;
  EXPECT_TRUE(blit.IsIdle()) << "a wipe at cutoff 0 changes nothing";
  wipe.SetFloat("_Cutoff", 1);
  EXPECT_FALSE(blit.IsIdle());
  // The blit passes on the material's own answer about needing the source frame.
  EXPECT_EQ(blit.NeedsSource(), wipe.NeedsSource());
}

TEST_F(EffectsAndParticlesTest, StoreButtonsShowThePlayStoreIconAndBlackLabels) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The same checks run for the components of both namespaces, game first and then Quillora.
  for (int quillora = 0; quillora < 2; ++quillora) {
    SceneObject& button = SceneObject::Create("StoreButton");
    auto& image = button.AddComponent<engine::Image>();
    auto& text = button.AddComponent<engine::Text>();
    // Both branches must yield a type that one reference can bind to, which lets playStore be set
    // once for either component.
    auto& icon = quillora ? button.AddComponent<Quillora::PlaystoreIconSwitch>()
                          : button.AddComponent<game::PlaystoreIconSwitch>();
    icon.playStore = sprite;
    if (quillora) {
      button.AddComponent<Quillora::SwitchButtonTextColorAndroidIos>();
    } else {
      button.AddComponent<game::SwitchButtonTextColorAndroidIos>();
    }
    Frames(1);
    EXPECT_EQ(image.sprite, sprite);
    EXPECT_EQ(text.color, engine::Color::black());
  }
}

TEST(UIParticleRendererRect, ParticlesLandAroundTheRectangleCentre) {
  // The offset is scaled by the rectangle's size and added to its centre: x is 500 + 1 * 100 = 600
  // and y is 300 - 2 * 50 = 200. A particle size of 0.2 gives 20 by 10, so particles stretch with
  // the rectangle.
  const engine::Rect rect =
      game::UIParticleRenderer::ParticleRect({500, 300}, {100, 50}, {1, -2}, 0.2f);
  EXPECT_FLOAT_EQ(rect.x + rect.width / 2, 600);
  EXPECT_FLOAT_EQ(rect.y + rect.height / 2, 200);
  EXPECT_FLOAT_EQ(rect.width, 20);
  EXPECT_FLOAT_EQ(rect.height, 10);
}

// A trail template whose emitter sits `x` units to the side, emitting `count` particles.
engine::Template Trail(const char* name, float x) {
  // x is captured by value because the template runs this function after Trail has returned.
  return engine::Template(name, [x](SceneObject& root) {
    root.transform.SetLocalPosition({x, 0, 0});
    root.AddComponent<engine::ParticleSystem>().rateOverTime = 50;
  });
}

TEST_F(EffectsAndParticlesTest, ParticleAdderReplacesItsPreviewAndTakesTheSystemIntoTheCanvas) {
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  SceneObject& holder = SceneObject::Create("Preview", &canvas);
  holder.AddComponent<engine::RectTransform>();
  auto& adder = holder.AddComponent<game::UIParticleAdder>();
  adder.particleSystem = Trail("Sparks", 0.5f);
  Frames(1);
  // The Ref turns false once its object is destroyed, which is how the test later sees that the
  // old preview is gone.
  engine::Ref<SceneObject> first = adder.g;
  ASSERT_TRUE(first);
  auto* renderer = first->GetComponent<game::UIParticleRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->raycastTarget);
  EXPECT_EQ(first->transform.localScale(), (engine::Vector3{100, 100, 100}));
  EXPECT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition,
            (engine::Vector2{100, 0}));
  auto* system = first->GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(system->enabled()) << "the world must not draw the preview as well";
  // The system component is disabled, so particles can appear only if the renderer steps it. Half
  // a second at a rate of 50 is ample time for the first ones.
  driver.RunSeconds(0.5);
  EXPECT_GT(system->particleCount(), 0) << "the renderer advances the system";

  // A second Setup must remove the old preview before adding a new one. The checks follow a
  // further frame, and the child count of 1 shows that nothing is left behind.
  adder.Setup();
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(adder.g);
  EXPECT_EQ(holder.childCount(), 1u);
}

TEST_F(EffectsAndParticlesTest, ParticleChangerFollowsThePlayersTrail) {
  SceneObject& factoryObject = SceneObject::Create("Playerfactory");
  // The factory stays inactive while its list is filled, so it already has both trails when it is
  // activated.
  factoryObject.SetActive(false);
  auto& factory = factoryObject.AddComponent<game::Playerfactory>();
  factory.PlayerParticles = {Trail("Sparks", 0), Trail("Bubbles", 1)};
  factoryObject.SetActive(true);
  auto look0 = std::make_shared<engine::Sprite>();
  auto look1 = std::make_shared<engine::Sprite>();

  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  SceneObject& holder = SceneObject::Create("Preview", &canvas);
  holder.AddComponent<engine::RectTransform>();
  auto& adder = holder.AddComponent<game::UIParticleAdder>();
  auto& changer = holder.AddComponent<game::UIParticleChanger>();
  changer.uiParticleAdder = &adder;
  // Materials pair with the factory's trails by index: Sparks goes with look0 and Bubbles with
  // look1.
  changer.materials = {look0, look1};
  Frames(1);
  ASSERT_TRUE(adder.g);
  EXPECT_EQ(adder.g->name, "Sparks");
  EXPECT_EQ(adder.standardMaterial, look0);

  // Choosing trail 1 must reach the adder within one frame, replacing both the template and the
  // material. The child count confirms that the Sparks preview was removed and not just covered.
  factory.SetPlayerParticle(1);
  Frames(1);
  ASSERT_TRUE(adder.g);
  EXPECT_EQ(adder.g->name, "Bubbles");
  EXPECT_EQ(adder.g->GetComponent<game::UIParticleRenderer>()->material, look1);
  EXPECT_EQ(holder.childCount(), 1u);
}

}  // namespace
