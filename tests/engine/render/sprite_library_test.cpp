/*
 * Checks how the sprite library turns SVG files and raw pixels into sprites, and what it keeps of
 * them. Most tests use the library of the fixture's render system and look at a sprite's fields,
 * the log or the pixels of a rendered frame; two build libraries of their own. Textures belong to
 * the attached renderer, so detaching clears them and attaching makes them again, while the sprite
 * objects stay the same. Raster files in the cache folder outlast the library.
 */
#include "engine/render/sprite_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/anim/animation_clip.h"
#include "engine/core/debug.h"
#include "engine/render/raster_cache.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class SpriteLibraryTest : public testing_support::RenderTest {};

TEST_F(SpriteLibraryTest, RasterisesSvgAtThePixelDensityAndCachesIt) {
  // The offscreen frame is 180 pixels high: art drawn for 1440 shrinks to one eighth.
  EXPECT_FLOAT_EQ(render.sprites().pixelDensity(), 0.125f);
  // The coin is drawn 48 pixels wide, and 48 * 0.125 = 6. The pixels per unit shrink by the same
  // factor, so its size in the world does not change.
  engine::SpritePtr coin = render.sprites().Load(Fixture("coin.svg"), 100);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->width, 6);
  EXPECT_FLOAT_EQ(coin->pixelsPerUnit, 12.5f);  // world size stays 48 / 100 units
  EXPECT_NE(coin->texture, nullptr);
  EXPECT_EQ(render.sprites().Load(Fixture("coin.svg"), 100), coin);

  // The density counts towards finding a loaded sprite: after the change the same file gives a new
  // sprite, while the 6-pixel one already handed out stays as it was. Both are 0.48 units wide.
  render.sprites().SetPixelDensity(1);
  engine::SpritePtr sharp = render.sprites().Load(Fixture("coin.svg"), 100);
  EXPECT_NE(sharp, coin);
  EXPECT_EQ(sharp->width, 48);
  EXPECT_FLOAT_EQ(sharp->width / sharp->pixelsPerUnit, coin->width / coin->pixelsPerUnit);
}

TEST_F(SpriteLibraryTest, MissingFileLogsAndReturnsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(render.sprites().Load(Fixture("no_such_sprite.svg")), nullptr);
  EXPECT_TRUE(testing_support::Logged(log, engine::LogLevel::Error, "no_such_sprite.svg"));
}

TEST_F(SpriteLibraryTest, TexturesArriveWhenARendererExists) {
  engine::SpriteLibrary library;
  // A sprite can be made from generated pixels with no renderer attached; only its texture has to
  // wait. Attaching and detaching then change this same sprite in place.
  engine::SpritePtr disc = library.SoftDisc(8);
  EXPECT_EQ(disc->texture, nullptr);
  Frames(1);  // the render system makes its offscreen renderer on the first frame
  library.AttachRenderer(render.renderer());
  EXPECT_NE(disc->texture, nullptr);
  library.DetachRenderer();
  EXPECT_EQ(disc->texture, nullptr);
}

TEST_F(SpriteLibraryTest, FramesSortByTheirTrailingNumber) {
  auto frames = render.sprites().LoadFrames(Fixture(""), "pebble_");
  ASSERT_EQ(frames.size(), 2u);
  // Numbered files load in number order, not in the order of their names as text.
  const auto folder = std::filesystem::temp_directory_path() / "pt-frames";
  std::filesystem::create_directories(folder);
  // Sorted as text these would come as frame_1, frame_10, frame_2. Overwriting lets the test run
  // over a folder left behind by an aborted run.
  for (const char* n : {"frame_10.svg", "frame_2.svg", "frame_1.svg"}) {
    std::filesystem::copy_file(Fixture("pebble_0.svg"), folder / n,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::string> loaded;
  for (const auto& f : render.sprites().LoadFrames(folder.string(), "frame_")) {
    loaded.push_back(std::filesystem::path(f->name).stem().string());
  }
  std::filesystem::remove_all(folder);
  EXPECT_EQ(loaded, (std::vector<std::string>{"frame_1", "frame_2", "frame_10"}));
  std::vector<engine::SpritePtr> named;
  for (const char* name : {"run_10", "run_2", "run_0", "run_1"}) {
    std::vector<std::uint8_t> pixel(4, 255);
    named.push_back(render.sprites().CreateFromPixels(name, 1, 1, pixel.data()));
  }
  // The clip sorts by trailing number too. Four frames at 10 per second last 0.4 s, so 0.35 s
  // falls in frame 3, and 0.45 s wraps round to 0.05 s, in frame 0.
  const auto clip = engine::AnimationClip::FromSprites("run", named, 10);
  std::vector<std::string> order;
  for (const auto& f : clip.frames) order.push_back(f->name);
  EXPECT_EQ(order, (std::vector<std::string>{"run_0", "run_1", "run_2", "run_10"}));
  EXPECT_FLOAT_EQ(clip.length(), 0.4f);
  EXPECT_EQ(clip.FrameAt(0.35f), 3);
  EXPECT_EQ(clip.FrameAt(0.45f), 0);  // loops
  auto once = clip;
  once.loop = false;
  EXPECT_EQ(once.FrameAt(5), 3);  // holds the last frame
}

TEST_F(SpriteLibraryTest, ArtForItsPlaceOnScreenIsRasterisedAtThatSize) {
  // A pixel larger each way than shown; stretched to the place when its proportions differ.
  engine::SpritePtr wide = render.sprites().LoadForShownSize(Fixture("stripes.svg"), {99, 39}, 20);
  ASSERT_TRUE(wide);
  // 99 + 1 = 100 and 39 + 1 = 40. The 20 pixels per unit come back unchanged, whatever the pixel
  // density.
  EXPECT_EQ(wide->width, 100);
  EXPECT_EQ(wide->height, 40);
  EXPECT_FLOAT_EQ(wide->pixelsPerUnit, 20);
  EXPECT_TRUE(wide->shownAtTextureSize);
  EXPECT_TRUE(wide->opaque);
  EXPECT_EQ(render.sprites().LoadForShownSize(Fixture("stripes.svg"), {99, 39}, 20), wide);
  // A height of 0 keeps the picture's proportions; a round coin lets the background through.
  engine::SpritePtr coin = render.sprites().LoadForShownSize(Fixture("coin.svg"), {23, 0}, 10);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->width, 24);
  EXPECT_EQ(coin->height, 24);
  EXPECT_FALSE(coin->opaque);
  engine::LogCapture log;
  EXPECT_EQ(render.sprites().LoadForShownSize(Fixture("no_such_sprite.svg"), {10, 10}, 10),
            nullptr);
  EXPECT_TRUE(testing_support::Logged(log, engine::LogLevel::Error, "no_such_sprite.svg"));
}

TEST_F(SpriteLibraryTest, ArtShownAPixelOrTwoOffItsSizeIsCopiedNotScaled) {
  // One-pixel red and blue columns: any scaling mixes or doubles them.
  engine::SpritePtr stripes =
      render.sprites().LoadForShownSize(Fixture("stripes.svg"), {19, 3}, 20);
  ASSERT_TRUE(stripes);
  ASSERT_EQ(stripes->width, 20);
  for (const float scale : {1.0f, 0.95f, 0.9f}) {
    SCOPED_TRACE(scale);
    auto& sprite = Place(stripes, {0, 0});
    sprite.transform().SetLocalScale({scale, scale, 1});
    Frames(1);
    // The sprite is one unit, 20 pixels, wide and centred on column 160, so scale 0.9 covers 18
    // pixels from column 151. Checking 18 columns stays within the smallest scale. A skipped or
    // doubled column would swap red and blue for the rest of the row.
    const int left = static_cast<int>(std::round(160 - 10 * scale));
    for (int x = left; x < left + 18; ++x) {
      const auto expected = (x - left) % 2 == 0 ? testing_support::kRed : testing_support::kBlue;
      EXPECT_EQ(PixelAtScreen(x, 90), expected) << "column " << x - left;
    }
    engine::SceneObject::DestroyImmediate(&sprite.gameObject());
  }
}

TEST_F(SpriteLibraryTest, EachWorldsSkyIsAGradientOfAFewStops) {
  for (int world = 1; world <= 3; ++world) {
    SCOPED_TRACE(world);
    const std::string sky = std::string(PT_SOURCE_DIR) + "/assets/art/backgrounds/w" +
                            std::to_string(world) + "/sky.svg";
    engine::SpritePtr sprite = render.sprites().LoadForShownSize(sky, {352, 198}, 20);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->opaque);
    EXPECT_GE(sprite->rowGradient.size(), 2u);
    EXPECT_LE(sprite->rowGradient.size(), 32u);
  }
}

TEST_F(SpriteLibraryTest, OpaqueArtBlendsWhileItsTintIsSeeThrough) {
  engine::SpritePtr stripes =
      render.sprites().LoadForShownSize(Fixture("stripes.svg"), {19, 3}, 20);
  ASSERT_TRUE(stripes && stripes->opaque);
  camera->backgroundColor = {0, 1, 0, 1};
  // The same texture drawn solid, then see-through: the second copy still blends.
  Place(stripes, {-2, 0});
  Place(stripes, {2, 0}).color = {1, 1, 1, 0.5f};
  Frames(1);
  // Each copy has 20 columns of 0.05 units, so 0.475 left of its centre is the middle of the first
  // column, a red one.
  EXPECT_EQ(PixelAt({-2.475f, 0}), testing_support::kRed);
  const auto mixed = PixelAt({2 - 0.475f, 0});
  // Half of red over the green background gives about 127.5 in both channels. Drawn without
  // blending, the second copy would read 255 and 0.
  EXPECT_NEAR(mixed[0], 128, 2);
  EXPECT_NEAR(mixed[1], 128, 2);
}

// Art from a file is held once, as its texture; a new renderer gets it made again from the file,
// the same pixels. Generated pixels have no file and stay. Art whose file went away since draws
// nothing and says so, rather than failing the rest.
TEST_F(SpriteLibraryTest, ArtPixelsGoOnceUploadedAndComeBackForTheNextRenderer) {
  const testing_support::TempFolder scratch("pt-remade-art");
  for (const char* file : {"stripes.svg", "coin.svg"}) {
    std::filesystem::copy_file(Fixture(file), scratch / file);
  }
  engine::SpriteLibrary& library = render.sprites();
  engine::SpritePtr stripes =
      library.LoadForShownSize((scratch / "stripes.svg").string(), {19, 3}, 20);
  engine::SpritePtr coin = library.Load((scratch / "coin.svg").string(), 100);
  engine::SpritePtr solid = Solid({0, 255, 0, 255});
  ASSERT_TRUE(stripes && coin && solid);
  EXPECT_EQ(library.KeptPixelBytes(), 20u * 20u * 4u) << "only the generated sprite's pixels";
  Place(stripes, {0, 0});
  const auto row = [&] {
    Frames(1);
    std::vector<std::array<int, 3>> pixels;
    for (int x = 150; x < 170; ++x) pixels.push_back(PixelAtScreen(x, 90));
    return pixels;
  };
  const auto before = row();
  // Shows that the art was drawn at all; two black rows would also compare equal at the end.
  EXPECT_EQ(before[0], testing_support::kRed);

  // The file must be gone before AttachRenderer, which reads art from disk again. The stripes keep
  // their file, so one sprite comes back and the other fails in the same call.
  std::filesystem::remove(scratch / "coin.svg");
  engine::LogCapture log;
  library.DetachRenderer();
  EXPECT_EQ(stripes->texture, nullptr);
  library.AttachRenderer(render.renderer());
  EXPECT_NE(stripes->texture, nullptr);
  EXPECT_NE(solid->texture, nullptr);
  EXPECT_EQ(coin->texture, nullptr);
  EXPECT_TRUE(testing_support::Logged(log, engine::LogLevel::Error, "coin.svg"));
  EXPECT_EQ(library.KeptPixelBytes(), 20u * 20u * 4u);
  EXPECT_EQ(row(), before);
}

// Rasters kept in the cache folder come back for the same text and size, and a damaged file is
// rasterised anew and rewritten.
TEST_F(SpriteLibraryTest, RastersAreKeptBetweenRunsAndDamagedOnesAreMadeAgain) {
  const testing_support::TempFolder scratch("pt-rasters");
  const std::filesystem::path folder = scratch / "art";
  std::vector<std::uint8_t> green(6 * 4 * 4, 0);
  for (std::size_t i = 1; i < green.size(); i += 2) green[i] = 255;
  // The surface points into the vector's memory and does not copy it, so the vector has to outlive
  // the surface.
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(green.data(), 6, 4, 32, 6 * 4, SDL_PIXELFORMAT_RGBA32);
  engine::RasterCache cache;
  cache.Keep("<svg/>", 6, 4, *picture);  // no folder: nothing kept
  EXPECT_FALSE(std::filesystem::exists(folder));
  cache.SetFolder(folder);
  cache.Keep("<svg/>", 6, 4, *picture);
  SDL_FreeSurface(picture);
  SDL_Surface* back = cache.Find("<svg/>", 6, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 6);
  EXPECT_EQ(back->h, 4);
  // Row 3, pixel 5, byte 1 is the green of the last pixel. The row offset uses the surface's own
  // pitch, because rows may be padded.
  EXPECT_EQ(static_cast<const std::uint8_t*>(back->pixels)[1 + back->pitch * 3 + 4 * 5], 255);
  SDL_FreeSurface(back);
  EXPECT_EQ(cache.Find("<svg/>", 6, 5), nullptr) << "another size";
  EXPECT_EQ(cache.Find("<svg />", 6, 4), nullptr) << "other art";

  // Through the library: the first load writes the coin's raster, a damaged one is replaced.
  std::filesystem::remove_all(folder);
  // Each call starts with an empty library, so no sprite from an earlier call can answer the load
  // and the raster has to come from the folder or the SVG.
  const auto loadCoin = [&] {
    engine::SpriteLibrary library;
    library.rasterCache().SetFolder(folder);
    return library.Load(Fixture("coin.svg"), 100) != nullptr;
  };
  ASSERT_TRUE(loadCoin());
  std::vector<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(folder)) files.push_back(file);
  ASSERT_EQ(files.size(), 1u);
  const auto size = std::filesystem::file_size(files[0]);
  for (const std::uintmax_t cut : {size - 1, std::uintmax_t{10}}) {
    SCOPED_TRACE(cut);
    std::filesystem::resize_file(files[0], cut);
    ASSERT_TRUE(loadCoin());
    EXPECT_EQ(std::filesystem::file_size(files[0]), size) << "written again whole";
  }
  {
    // The inner scope closes the stream, so the byte is written out before the next load. The
    // length stays the same, which means that a check of the size alone would miss this damage.
    std::fstream damage(files[0], std::ios::in | std::ios::out | std::ios::binary);
    damage.seekp(static_cast<std::streamoff>(size - 3));
    damage.put('\x5a');
  }
  ASSERT_TRUE(loadCoin());
  // Had the damaged raster been accepted, the file would not have been rewritten and the byte
  // would still be there.
  std::ifstream reread(files[0], std::ios::binary);
  reread.seekg(static_cast<std::streamoff>(size - 3));
  EXPECT_NE(reread.get(), 0x5a) << "a pixel that fails the checksum is not believed";
}

}  // namespace
