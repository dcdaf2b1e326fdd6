/*
 * Draws a scene of sprites, tiles and particles offscreen, saves it as a PNG and decodes the file
 * again to check its size. The other tests cover the two ways saving fails: before a frame exists,
 * and to a path that cannot be written. Both expect a false result together with a logged error.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class ScreenshotTest : public testing_support::RenderTest {
 protected:
  ScreenshotTest() : RenderTest(1280, 720) {}

  std::string OutputPath(const char* file) {
    return (std::filesystem::path(PT_BINARY_PATH).parent_path() / file).string();
  }
};

// A little scene with every kind of world renderer, saved next to the binaries so it can be
// looked at.
TEST_F(ScreenshotTest, WritesADecodablePngOfTheScene) {
  // A fixed seed, set before the burst below, keeps draws from engine::Random the same from run to
  // run.
  engine::Random::InitState(7);
  camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
  auto& library = render.sprites();
  auto& ground = engine::SceneObject::Create("Ground");
  auto& map = ground.AddComponent<engine::Tilemap>();
  auto& tiles = ground.AddComponent<engine::TilemapRenderer>();
  tiles.SetTileSprite(1, library.Load(Fixture("ground.svg")));
  tiles.SetTileSprite(2, library.Load(Fixture("grass.svg")));
  for (int x = -9; x < 9; ++x) {
    // Grass goes on the top row, y = -3, with ground on the two rows below it.
    for (int y = -5; y < -2; ++y) map.SetTile(x, y, y == -3 ? 2 : 1);
  }
  for (int x = 3; x < 6; ++x) map.SetTile(x, -2, 2);  // a step
  // The step's grass now sits at y = -2, so the three grass tiles beneath it are overwritten with
  // ground.
  map.SetTile(3, -3, 1), map.SetTile(4, -3, 1), map.SetTile(5, -3, 1);

  auto place = [&](const char* file, engine::Vector2 at, int order, float ppu = 100) {
    auto& r = Place(library.Load(Fixture(file), ppu), at, file);
    r.sortingOrder = order;
    return &r;
  };
  place("cloud.svg", {-4.5f, 2.6f}, -10, 80);
  place("cloud.svg", {3.2f, 3.2f}, -10, 110);
  place("bush.svg", {-5.5f, -1.55f}, -1);
  place("bush.svg", {7.2f, -1.62f}, -1, 130);
  place("coin.svg", {-1.5f, 0}, 0);
  place("coin.svg", {-0.8f, 0.3f}, 0);
  place("coin.svg", {-0.1f, 0}, 0);
  auto* pebble = place("pebble_0.svg", {-2.8f, -1.55f}, 5);
  pebble->flipX = true;

  auto& sparks = engine::SceneObject::Create("Sparks");
  sparks.transform.SetPosition({-0.8f, 0.3f});
  auto& ps = sparks.AddComponent<engine::ParticleSystem>();
  // With no steady emission, the sparks come from the single Emit(40) below.
  ps.rateOverTime = 0;
  ps.startSpeed = {1.5f, 3.5f};
  ps.startSize = {0.2f, 0.4f};
  ps.startLifetime = 2;
  ps.gravityModifier = 0.15f;
  ps.sprites = {library.Load(Fixture("spark.svg"))};
  ps.startColor = {1, 0.85f, 0.3f, 1};
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0.2f, 0}}};
  ps.sortingOrder = 10;
  ps.Emit(40);
  Frames(12);

  const std::string path = OutputPath("render_test_scene.png");
  // A picture left by an earlier run could otherwise be decoded in place of this one. Removing a
  // file that does not exist is no error.
  std::filesystem::remove(path);
  ASSERT_TRUE(render.SaveScreenshot(path));
  SDL_Surface* decoded = IMG_Load(path.c_str());
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  EXPECT_EQ(decoded->w, 1280);
  EXPECT_EQ(decoded->h, 720);
  SDL_FreeSurface(decoded);
  // A renderer counts once however much it draws: the 40 sparks add one, and so do all the tiles.
  EXPECT_EQ(render.lastRendererCount(), 10u);  // 8 sprites, the tilemap, the sparks
}

// No Frames call comes first, which is the condition under test.
TEST_F(ScreenshotTest, NothingRenderedYetIsAnError) {
  engine::LogCapture log;
  EXPECT_FALSE(render.SaveScreenshot(OutputPath("never.png")));
  EXPECT_TRUE(testing_support::Logged(log, engine::LogLevel::Error, "nothing has been rendered"));
}

TEST_F(ScreenshotTest, UnwritablePathIsAnError) {
  // A frame has to exist here, or the save would fail for lack of one and not because of the path.
  Frames(1);
  // Capture starts after the frame, so the count of exactly one error covers the save alone.
  engine::LogCapture log;
  EXPECT_FALSE(render.SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
