#include "engine/render/render_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/render/render_fixture.h"

namespace {

using Kind = engine::SpriteRowBand::Kind;
using testing_support::kBlue;
using testing_support::kRed;

// An RGBA32 picture `width` wide whose rows have the alphas given, top to bottom: 0 is empty,
// 255 solid, anything else half the row solid and half see-through at that alpha.
struct RowPicture {
  SDL_Surface* surface = nullptr;
  RowPicture(int width, const std::vector<int>& alphas) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(alphas.size()), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    for (int row = 0; row < surface->h; ++row) {
      auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
      for (int column = 0; column < width; ++column) {
        const int alpha = alphas[row];
        const bool mixed = alpha != 0 && alpha != 255;
        // Red in the upper rows, blue in the lower: a band copied to the wrong rows shows.
        const bool upper = row < surface->h / 2;
        pixel[column * 4 + 0] = upper ? 255 : 0;
        pixel[column * 4 + 1] = 0;
        pixel[column * 4 + 2] = upper ? 0 : 255;
        pixel[column * 4 + 3] =
            static_cast<std::uint8_t>(mixed && column >= width / 2 ? 255 : alpha);
      }
    }
  }
  ~RowPicture() { SDL_FreeSurface(surface); }
  RowPicture(const RowPicture&) = delete;
  RowPicture& operator=(const RowPicture&) = delete;
};

std::vector<int> Rows(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> alphas;
  for (auto [count, alpha] : runs) alphas.insert(alphas.end(), count, alpha);
  return alphas;
}

TEST(SpriteRowBandsTest, RowsGroupIntoEmptySeeThroughAndSolidBands) {
  struct Case {
    const char* what;
    std::vector<int> alphas;
    std::vector<engine::SpriteRowBand> bands;
  };
  const Case cases[] = {
      {"all solid", Rows({{20, 255}}), {{0, 20, Kind::Solid}}},
      {"all empty", Rows({{20, 0}}), {{0, 20, Kind::Clear}}},
      {"sky, skyline, ground",
       Rows({{10, 0}, {12, 128}, {30, 255}}),
       {{0, 10, Kind::Clear}, {10, 12, Kind::Mixed}, {22, 30, Kind::Solid}}},
      // Too thin for a copy of their own: blended with the skyline instead.
      {"thin bands join the blended rows",
       Rows({{3, 0}, {12, 128}, {4, 255}, {12, 128}, {20, 255}}),
       {{0, 31, Kind::Mixed}, {31, 20, Kind::Solid}}},
      {"one thin row", Rows({{1, 255}}), {{0, 1, Kind::Solid}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowPicture picture(16, c.alphas);
    EXPECT_EQ(engine::FindRowBands(*picture.surface), c.bands);
  }
}

TEST(SpriteRowBandsTest, APictureInAnotherLayoutIsBlendedWhole) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 12, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(engine::FindRowBands(*rgb), (std::vector<engine::SpriteRowBand>{{0, 12, Kind::Mixed}}));
  SDL_FreeSurface(rgb);
}

class RowBandDrawingTest : public testing_support::RenderTest {
 protected:
  // The picture as a plain sprite and as one drawn band by band, both one texture pixel per
  // screen pixel (20 pixels per unit, as the frame shows them).
  void MakeSprites(const RowPicture& picture) {
    const auto* pixels = static_cast<const std::uint8_t*>(picture.surface->pixels);
    plain = render.sprites().CreateFromPixels("rows", picture.surface->w, picture.surface->h,
                                              pixels, 20);
    auto copy = std::make_shared<engine::Sprite>(*plain);
    copy->shownAtTextureSize = true;
    copy->rowBands = engine::FindRowBands(*picture.surface);
    copy->opaque = copy->rowBands.size() == 1 && copy->rowBands[0].kind == Kind::Solid;
    banded = copy;
  }

  engine::SpritePtr plain, banded;
};

TEST_F(RowBandDrawingTest, ABandedCopyShowsWhatOnePlainBlendedCopyShows) {
  camera->backgroundColor = {0, 1, 0, 1};
  RowPicture picture(20, Rows({{8, 0}, {12, 128}, {12, 255}}));
  MakeSprites(picture);
  ASSERT_EQ(banded->rowBands.size(), 3u);
  auto& left = Place(plain, {-2, 0});
  auto& right = Place(banded, {2, 0});
  struct Case {
    const char* what;
    bool flipY;
    float alpha;
  };
  const Case cases[] = {
      {"upright", false, 1}, {"upside down", true, 1}, {"see-through tint", false, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SpriteRenderer* r : {&left, &right}) {
      r->flipY = c.flipY;
      r->color = {1, 1, 1, c.alpha};
    }
    Frames(1);
    // Every row of both halves of the picture (see-through and solid columns). SDL's mirrored
    // copies round a blend a step differently where they cut the picture.
    const int top = 90 + 16, bottom = 90 - 16;
    for (int y = bottom; y < top; ++y) {
      for (int dx : {-5, 5}) {
        const auto shown = PixelAtScreen(160 + 40 + dx, y);
        const auto expected = PixelAtScreen(160 - 40 + dx, y);
        for (int i = 0; i < 3; ++i) {
          EXPECT_NEAR(shown[i], expected[i], 1) << "row " << y << " column " << dx;
        }
      }
    }
  }
  // The solid band still shows its own colours (the comparison above would pass on nothing).
  left.color = right.color = {1, 1, 1, 1};
  left.flipY = right.flipY = false;
  Frames(1);
  EXPECT_EQ(PixelAtScreen(200, 90 - 10), kBlue);
  EXPECT_EQ(PixelAtScreen(200, 90 + 14), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(RowBandDrawingTest, TheFrameIsClearedUnlessItsFirstPictureCoversItSolidly) {
  // 320 x 180 pixels: 16 x 9 units; the first picture is one solid colour.
  RowPicture solid(20, Rows({{20, 255}}));
  MakeSprites(solid);
  auto& first = Place(banded, {0, 0});
  first.sortingOrder = -10;
  struct Case {
    const char* what;
    engine::Vector3 scale;
    float alpha;
    engine::Color background;
    std::array<int, 3> corner;  // the top-left pixel
  };
  const Case cases[] = {
      // Red in the top half of the picture, blue in the lower: the corner of a covering one.
      {"covers the frame", {17, 10, 1}, 1, {0, 1, 0, 1}, kRed},
      {"leaves the corner", {4, 4, 1}, 1, {0, 1, 0, 1}, {0, 255, 0}},
      {"see-through over the frame", {17, 10, 1}, 0.5f, {0, 0, 1, 1}, {128, 0, 128}},
      {"nothing drawn", {0.01f, 0.01f, 1}, 0, {1, 1, 0, 1}, {255, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    first.transform().SetLocalScale(c.scale);
    first.color = {1, 1, 1, c.alpha};
    camera->backgroundColor = c.background;
    Frames(1);
    const auto corner = PixelAtScreen(0, 179);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], c.corner[i], 1) << "channel " << i;
  }
}

}  // namespace
