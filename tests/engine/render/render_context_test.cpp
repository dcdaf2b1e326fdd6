#include "engine/render/render_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// An RGBA32 picture `width` wide with one colour per row, top to bottom.
struct GradientPicture {
  SDL_Surface* surface = nullptr;
  GradientPicture(int width, const std::vector<std::array<int, 3>>& rows) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, static_cast<int>(rows.size()), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    for (int row = 0; row < surface->h; ++row) {
      auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
      for (int column = 0; column < width; ++column) {
        for (int i = 0; i < 3; ++i) pixel[column * 4 + i] = static_cast<std::uint8_t>(rows[row][i]);
        pixel[column * 4 + 3] = 255;
      }
    }
  }
  ~GradientPicture() { SDL_FreeSurface(surface); }
  GradientPicture(const GradientPicture&) = delete;
  GradientPicture& operator=(const GradientPicture&) = delete;
};

// `count` rows blending straight from `from` to `to`, both included.
std::vector<std::array<int, 3>> Blend(std::array<int, 3> from, std::array<int, 3> to, int count) {
  std::vector<std::array<int, 3>> rows;
  for (int row = 0; row < count; ++row) {
    std::array<int, 3> c;
    for (int i = 0; i < 3; ++i) c[i] = from[i] + (to[i] - from[i]) * row / (count - 1);
    rows.push_back(c);
  }
  return rows;
}

std::vector<std::array<int, 3>> Join(std::vector<std::array<int, 3>> a,
                                     const std::vector<std::array<int, 3>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SpriteRowGradientTest, FewStopsCarryEveryRowWithinAStep) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> rows;
    std::size_t mostStops;
  };
  const Case cases[] = {
      {"one colour", Blend({9, 9, 9}, {9, 9, 9}, 30), 2},
      {"one blend", Blend({0, 0, 200}, {200, 100, 0}, 41), 2},
      // A sky: dark at the top, turning at its middle stop towards the horizon's glow (whole
      // steps of the blends may cost a stop or two more).
      {"a blend that turns",
       Join(Blend({60, 58, 124}, {176, 115, 168}, 60), Blend({177, 116, 167}, {255, 192, 142}, 40)),
       5},
      {"a single row", {{1, 2, 3}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GradientPicture picture(8, c.rows);
    const std::vector<engine::SpriteRowColour> stops = engine::FindRowGradient(*picture.surface);
    ASSERT_FALSE(stops.empty());
    EXPECT_LE(stops.size(), c.mostStops);
    EXPECT_EQ(stops.front().row, 0);
    EXPECT_EQ(stops.back().row, static_cast<int>(c.rows.size()) - 1);
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
      const engine::SpriteRowColour& a = stops[s];
      const engine::SpriteRowColour& b = stops[s + 1];
      ASSERT_LT(a.row, b.row);
      for (int row = a.row; row <= b.row; ++row) {
        const float t = static_cast<float>(row - a.row) / static_cast<float>(b.row - a.row);
        const int from[3] = {a.r, a.g, a.b}, to[3] = {b.r, b.g, b.b};
        for (int i = 0; i < 3; ++i) {
          EXPECT_NEAR(from[i] + (to[i] - from[i]) * t, c.rows[row][i], 1.0f) << "row " << row;
        }
      }
    }
  }
}

TEST(SpriteRowGradientTest, PicturesThatAreNotOneColourARowHaveNone) {
  GradientPicture varied(8, Blend({0, 0, 0}, {100, 100, 100}, 20));
  static_cast<std::uint8_t*>(varied.surface->pixels)[5 * varied.surface->pitch + 3 * 4] = 7;
  EXPECT_TRUE(engine::FindRowGradient(*varied.surface).empty());
  GradientPicture seeThrough(8, Blend({0, 0, 0}, {100, 100, 100}, 20));
  static_cast<std::uint8_t*>(seeThrough.surface->pixels)[19 * seeThrough.surface->pitch + 3] = 254;
  EXPECT_TRUE(engine::FindRowGradient(*seeThrough.surface).empty());
}

engine::RenderSystemOptions FewestTexels() {
  engine::RenderSystemOptions options{320, 180};
  options.texelBound = true;
  return options;
}

// The offscreen frame's renderer is SDL's software one, which copies gradients; these frames
// shade them, as a GL renderer's frames do.
class ShadedGradientTest : public testing_support::RenderTest {
 protected:
  ShadedGradientTest() : RenderTest(FewestTexels()) { camera->backgroundColor = {0, 1, 0, 1}; }

  // A sprite of `rows` (20 pixels per unit) whose texture is black: a frame that shows the
  // rows drew them from the stops.
  engine::SpritePtr Gradient(const std::vector<std::array<int, 3>>& rows, int width) {
    GradientPicture picture(width, rows);
    std::vector<std::uint8_t> black(static_cast<std::size_t>(width) * rows.size() * 4, 0);
    for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    auto sprite = std::make_shared<engine::Sprite>(*render.sprites().CreateFromPixels(
        "sky", width, static_cast<int>(rows.size()), black.data(), 20));
    sprite->shownAtTextureSize = true;
    sprite->opaque = true;
    sprite->rowBands = engine::FindRowBands(*picture.surface);
    sprite->rowGradient = engine::FindRowGradient(*picture.surface);
    return sprite;
  }
};

TEST_F(ShadedGradientTest, EachRowShowsItsOwnColourWithinAStep) {
  const auto rows =
      Join(Blend({60, 58, 124}, {176, 115, 168}, 120), Blend({177, 116, 167}, {255, 192, 142}, 80));
  // 200 rows on a 180-row frame: the picture also runs off it.
  auto& sky = Place(Gradient(rows, 340), {0, 0});
  struct Case {
    const char* what;
    engine::Vector2 at;
    float tint;
  };
  const Case cases[] = {
      {"centred, both ends off the frame", {0, 0}, 1},
      {"its top on the frame", {0, -1.5f}, 1},
      {"tinted", {0, 0}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sky.transform().SetPosition(c.at);
    sky.color = {c.tint, c.tint, c.tint, 1};
    Frames(1);
    // Screen row y (from the top) shows picture row y + 10 when centred.
    const int shift = 10 + static_cast<int>(c.at.y * 20);
    for (int y = 0; y < 180; ++y) {
      const int row = y + shift;
      for (int x : {0, 160, 319}) {
        const auto shown = PixelAtScreen(x, 179 - y);
        if (row < 0) {
          EXPECT_EQ(shown, (std::array<int, 3>{0, 255, 0})) << "row " << y;
          continue;
        }
        for (int i = 0; i < 3; ++i) {
          EXPECT_NEAR(shown[i], rows[row][i] * c.tint, 1.5) << "row " << y << " channel " << i;
        }
      }
    }
  }
}

TEST_F(ShadedGradientTest, ASeeThroughTintStillBlendsTheCopy) {
  auto& sky = Place(Gradient(Blend({255, 0, 0}, {255, 0, 0}, 200), 340), {0, 0});
  sky.color = {1, 1, 1, 0.5f};
  Frames(1);
  // Half of the black texture over the green frame: not the stops' red.
  const auto shown = PixelAtScreen(160, 90);
  EXPECT_EQ(shown[0], 0);
  EXPECT_NEAR(shown[1], 128, 1);
}

// A mountain `width` x `height`: empty above a skyline that dips to the sides, a soft rim two
// rows deep on it and solid below; each pixel's colour says where it is, so a cell drawn in the
// wrong place shows.
struct Mountain {
  SDL_Surface* surface = nullptr;
  Mountain(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int row = 0; row < height; ++row) {
      auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch;
      for (int column = 0; column < width; ++column) {
        const int skyline = height / 5 + std::abs(column - width / 2) / 2;
        const int alpha = row < skyline ? 0 : row < skyline + 2 ? 128 : 255;
        pixel[column * 4 + 0] = static_cast<std::uint8_t>(column * 255 / width);
        pixel[column * 4 + 1] = static_cast<std::uint8_t>(row * 255 / height);
        pixel[column * 4 + 2] = 100;
        pixel[column * 4 + 3] = static_cast<std::uint8_t>(alpha);
      }
    }
  }
  int Alpha(int x, int y) const {
    return static_cast<const std::uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
  }
  ~Mountain() { SDL_FreeSurface(surface); }
  Mountain(const Mountain&) = delete;
  Mountain& operator=(const Mountain&) = delete;
};

TEST(SpriteCellsTest, CellsHoldWhatShowsOnceAndSolidCellsAreSolid) {
  struct Case {
    const char* what;
    int width, height, side;
  };
  const Case cases[] = {
      {"a mountain in small cells", 64, 48, 8},
      {"cells cut by the picture's edges", 70, 45, 16},
      {"one cell larger than the picture", 20, 12, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mountain picture(c.width, c.height);
    const std::vector<engine::SpriteCell> cells = engine::FindCells(*picture.surface, c.side);
    std::vector<int> covered(static_cast<std::size_t>(c.width) * c.height, 0);
    for (const engine::SpriteCell& cell : cells) {
      ASSERT_GE(cell.x, 0);
      ASSERT_GE(cell.y, 0);
      ASSERT_LE(cell.x + cell.width, c.width);
      ASSERT_LE(cell.y + cell.height, c.height);
      bool shown = false;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          ++covered[static_cast<std::size_t>(y) * c.width + x];
          if (cell.solid) {
            EXPECT_EQ(picture.Alpha(x, y), 255) << x << "," << y;
          }
          shown = shown || picture.Alpha(x, y) != 0;
        }
      }
      EXPECT_TRUE(shown) << "an empty cell at " << cell.x << "," << cell.y;
    }
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int times = covered[static_cast<std::size_t>(y) * c.width + x];
        EXPECT_LE(times, 1) << x << "," << y;
        if (picture.Alpha(x, y) != 0) {
          EXPECT_EQ(times, 1) << x << "," << y;
        }
      }
    }
  }
  Mountain solid(64, 64);
  SDL_FillRect(solid.surface, nullptr, 0xffffffff);
  EXPECT_EQ(engine::FindCells(*solid.surface, 32),
            (std::vector<engine::SpriteCell>{{0, 0, 64, 64, true}}));
  SDL_FillRect(solid.surface, nullptr, 0);
  EXPECT_TRUE(engine::FindCells(*solid.surface, 32).empty());
}

TEST_F(ShadedGradientTest, ACelledPictureShowsWhatItsCopyShows) {
  Mountain picture(64, 48);
  const auto* pixels = static_cast<const std::uint8_t*>(picture.surface->pixels);
  engine::SpritePtr plain = render.sprites().CreateFromPixels("mountain", 64, 48, pixels, 20);
  auto celled = std::make_shared<engine::Sprite>(*plain);
  celled->cells = engine::FindCells(*picture.surface, 8);
  ASSERT_GT(celled->cells.size(), 2u);
  // 64 x 48 pixels centred 80 pixels left and right of the frame's middle.
  auto& left = Place(plain, {-4, 0});
  auto& right = Place(celled, {4, 0});
  struct Case {
    const char* what;
    bool flipX, flipY;
    float alpha;
  };
  const Case cases[] = {{"upright", false, false, 1},
                        {"mirrored", true, false, 1},
                        {"upside down", false, true, 1},
                        {"see-through tint", false, false, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SpriteRenderer* r : {&left, &right}) {
      r->flipX = c.flipX;
      r->flipY = c.flipY;
      r->color = {1, 1, 1, c.alpha};
    }
    Frames(1);
    // SDL's software renderer rounds a blend up to two steps differently in triangles than in
    // copies; a cell in the wrong place is off by far more (each pixel's colour is its place).
    for (int y = 90 - 24; y < 90 + 24; ++y) {
      for (int x = 0; x < 64; ++x) {
        const auto expected = PixelAtScreen(48 + x, y);
        const auto shown = PixelAtScreen(208 + x, y);
        for (int i = 0; i < 3; ++i) {
          ASSERT_NEAR(shown[i], expected[i], 2) << "column " << x << " row " << y;
        }
      }
    }
  }
}

}  // namespace
