#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_texture_cache.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vector2;

constexpr Color kBackground{0.09f, 0.11f, 0.15f, 1};
constexpr Color kPanel{0.15f, 0.18f, 0.25f, 1};
constexpr Color kAccent{0.20f, 0.72f, 0.62f, 1};
constexpr Color kBlue{0.27f, 0.53f, 0.96f, 1};
constexpr Color kInk{0.95f, 0.96f, 0.98f, 1};
constexpr Color kMuted{0.60f, 0.64f, 0.72f, 1};

// Renders a canvas offscreen with the software renderer and reads its pixels back.
class WidgetsScreenshotTest : public ui_testing::UiTest {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  WidgetsScreenshotTest() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    pointer->SetScreenSize({kWidth, kHeight});
  }
  ~WidgetsScreenshotTest() override {
    engine::UiTextureCache::ReleaseAll();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  void Render() {
    SDL_SetRenderDrawColor(renderer, 23, 28, 38, 255);
    SDL_RenderClear(renderer);
    canvas->DrawScreen(renderer, kWidth, kHeight);
  }

  // The pixel under a canvas point (reference units, origin bottom-left).
  SDL_Color PixelAt(Vector2 canvasPoint) const {
    int x = static_cast<int>(canvasPoint.x * kWidth / 2560.0f);
    int y = kHeight - 1 - static_cast<int>(canvasPoint.y * kHeight / 1440.0f);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  static Text& Label(SceneObject& parent, const std::string& s, float size, Color color,
                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    SceneObject& o = SceneObject::Create("Label", &parent);
    o.AddComponent<engine::RectTransform>().Stretch(24);
    Text& text = o.AddComponent<Text>();
    text.text = s;
    text.fontSize = size;
    text.color = color;
    text.alignment = align;
    return text;
  }

  SceneObject& Panel(SceneObject& parent, Vector2 center, Vector2 size, Color color) {
    SceneObject& o = Box("Panel", parent, center, size);
    o.AddComponent<Image>().color = color;
    return o;
  }

  void BuildScene() {
    SceneObject& root = canvas->gameObject();
    Panel(root, {1280, 720}, {2560, 1440}, kBackground).GetComponent<Image>()->raycastTarget =
        false;
    SceneObject& title = Box("Title", root, {1280, 1330}, {2400, 160});
    Label(title, "Pebbletreks interface", 96, kInk).fontStyle = engine::FontStyle::Bold;

    // A button with its label.
    SceneObject& button = Panel(root, {420, 1050}, {640, 180}, kBlue);
    button.AddComponent<engine::Button>();
    Label(button, "Play", 72, kInk);

    // A toggle that is on.
    SceneObject& toggleBox = Panel(root, {180, 780}, {120, 120}, kPanel);
    SceneObject& check = Panel(toggleBox, {60, 60}, {76, 76}, kAccent);
    auto& toggle = toggleBox.AddComponent<engine::Toggle>();
    toggle.graphic = check.GetComponent<Image>();
    SceneObject& toggleText = Box("ToggleText", root, {600, 780}, {640, 140});
    Label(toggleText, "Vibration", 60, kInk, engine::TextAnchor::MiddleLeft);

    // An input field: one with text, one showing its placeholder.
    for (int i = 0; i < 2; ++i) {
      SceneObject& field = Panel(root, {560, 520.0f - 220 * i}, {920, 160}, kPanel);
      Text& text = Label(field, "", 56, kInk, engine::TextAnchor::MiddleLeft);
      Text& hint = Label(field, "Type your feedback…", 56, kMuted, engine::TextAnchor::MiddleLeft);
      auto& input = field.AddComponent<engine::InputField>();
      input.textComponent = &text;
      input.placeholder = &hint;
      if (i == 0) input.SetText("Loving the ice worlds!");
    }

    // A countdown ring: three quarters filled clockwise from the top.
    SceneObject& ringBack = Panel(root, {1300, 700}, {360, 360}, kPanel);
    ringBack.GetComponent<Image>()->raycastTarget = false;
    ring = Panel(root, {1300, 700}, {360, 360}, kAccent).GetComponent<Image>();
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::RadialTop;
    ring->fillAmount = 0.75f;
    SceneObject& barBack = Panel(root, {1300, 380}, {500, 50}, kPanel);
    SceneObject& bar = Panel(barBack, {250, 25}, {500, 50}, kBlue);
    auto* barImage = bar.GetComponent<Image>();
    barImage->type = Image::Type::Filled;
    barImage->fillAmount = 0.6f;

    // A scroll area with a list of rows, scrolled a little.
    SceneObject& area = Box("Scroll", root, {2150, 640}, {700, 900});
    area.AddComponent<Image>().color = kPanel;
    area.AddComponent<engine::RectMask>();
    SceneObject& content = SceneObject::Create("Content", &area);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 12 * 140.0f};
    for (int i = 0; i < 12; ++i) {
      SceneObject& row = SceneObject::Create("Row", &content);
      auto& r = row.AddComponent<engine::RectTransform>();
      r.anchorMin = {0, 1};
      r.anchorMax = {1, 1};
      r.pivot = {0.5f, 1};
      r.sizeDelta = {-40, 120};
      r.anchoredPosition = {0, -20 - 140.0f * i};
      row.AddComponent<Image>().color =
          i % 2 ? Color{0.21f, 0.25f, 0.34f, 1} : Color{0.24f, 0.29f, 0.40f, 1};
      Label(row, "Level " + std::to_string(i + 1), 52, kInk, engine::TextAnchor::MiddleLeft);
    }
    auto& scroll = area.AddComponent<engine::ScrollRect>();
    scroll.content = &contentRect;
    scroll.horizontal = false;
    scroll.SetVerticalNormalizedPosition(0.8f);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Image* ring = nullptr;
};

bool Near(SDL_Color c, Color expected) {
  auto close = [](Uint8 v, float e) { return std::abs(v - e * 255.0f) < 8; };
  return close(c.r, expected.r) && close(c.g, expected.g) && close(c.b, expected.b);
}

TEST_F(WidgetsScreenshotTest, WidgetsDrawOffscreen) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  BuildScene();
  Frames(2);
  Render();
  const char* out = std::getenv("PT_UI_SCREENSHOT");
  const testing_support::TempFolder scratch("pt-widgets");
  const std::string path = out ? out : (scratch / "ui_widgets.png").string();
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();

  // The ring is filled clockwise from 12 o'clock to 9 o'clock: its top-left quarter is empty.
  EXPECT_TRUE(Near(PixelAt({1300 + 90, 700 + 90}), kAccent));
  EXPECT_TRUE(Near(PixelAt({1300 + 90, 700 - 90}), kAccent));
  EXPECT_TRUE(Near(PixelAt({1300 - 90, 700 - 90}), kAccent));
  EXPECT_TRUE(Near(PixelAt({1300 - 90, 700 + 90}), kPanel));
  // The bar is filled 60 % from the left.
  EXPECT_TRUE(Near(PixelAt({1300 - 200, 380}), kBlue));
  EXPECT_TRUE(Near(PixelAt({1300 + 200, 380}), kPanel));
  // The toggle shows its checkmark.
  EXPECT_TRUE(Near(PixelAt({180, 780}), kAccent));
  // The scroll area clips its rows: above it is background.
  EXPECT_TRUE(Near(PixelAt({2150, 640 + 450 + 20}), kBackground));
  // Text left some light pixels on the button.
  int light = 0;
  for (float x = 300; x < 540; x += 2) light += PixelAt({x, 1050}).r > 200 ? 1 : 0;
  EXPECT_GT(light, 5) << "the button's label is drawn";
}

TEST_F(WidgetsScreenshotTest, TextTexturesSurviveARendererChange) {
  BuildScene();
  Frames(1);
  Render();
  // A second renderer (a new screenshot target) must not reuse the first one's textures.
  engine::UiTextureCache::ReleaseAll();
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateSoftwareRenderer(surface);
  Render();
  int light = 0;
  for (float x = 300; x < 540; x += 2) light += PixelAt({x, 1050}).r > 200 ? 1 : 0;
  EXPECT_GT(light, 5);
}

// Larger text grows each label as far as its rectangle has room, and never below the size the
// layout asked for: a roomy label by the whole factor, a label with a little room up to its
// edge, a wrapped paragraph until its lines fill the height, one that overflows already not at
// all.
TEST_F(WidgetsScreenshotTest, LargerTextGrowsAsFarAsItsRectangleHasRoom) {
  struct Case {
    const char* name;
    std::string text;
    bool wrap;
    Vector2 room;  // canvas units; 0 stands for the label's own size at scale 1 plus `margin`
    float margin;
    float growth;  // the least the height grows by; 1 for none at all
  };
  const std::string paragraph =
      "Reach the tea cup at the end of each level; spikes and saws send "
      "you back to the start after a countdown.";
  const Case cases[] = {
      {"roomy", "Options", false, {1600, 400}, 0, 1.2f},
      {"snug", "Open world 2", false, {0, 400}, 40, 1.05f},
      {"paragraph", paragraph, true, {900, 0}, 40, 1.05f},
      {"overflowing", "A caption far too long for its box", false, {200, 80}, 0, 1}};
  struct Sized {
    Text* text;
    engine::RectTransform* box;
    Vector2 base;
  };
  std::vector<Sized> labels;
  for (const Case& c : cases) {
    // Laid out first with the room it will keep; the side to be fitted is roomy for now.
    const Vector2 first{c.room.x > 0 ? c.room.x : 1600, c.room.y > 0 ? c.room.y : 400};
    SceneObject& box = Box(c.name, canvas->gameObject(), {1280, 700}, first);
    Text& text = Label(box, c.text, 60, kInk);
    text.wrap = c.wrap;
    text.rectTransform().Stretch();
    labels.push_back({&text, box.GetComponent<engine::RectTransform>(), {}});
  }
  Frames(1);
  Render();
  const float unitsPerPixel = 2560.0f / kWidth;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].base = labels[i].text->RenderedSize();
    Vector2 room = cases[i].room;
    if (room.x == 0) room.x = labels[i].base.x * unitsPerPixel + cases[i].margin;
    if (room.y == 0) room.y = labels[i].base.y * unitsPerPixel + cases[i].margin;
    labels[i].box->sizeDelta = room;
  }
  Text::SetSizeScale(1.3f);
  Frames(1);
  Render();
  Text::SetSizeScale(1);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Vector2 grown = labels[i].text->RenderedSize();
    const engine::Rect rect = labels[i].text->rectTransform().ScreenRect();
    if (cases[i].growth == 1) {
      EXPECT_EQ(grown.y, labels[i].base.y) << "keeps the size it was laid out at";
      continue;
    }
    EXPECT_GT(grown.y, labels[i].base.y * cases[i].growth) << "grows";
    EXPECT_LE(grown.x, rect.width + 0.5f) << "stays inside its rectangle";
    EXPECT_LE(grown.y, rect.height + 0.5f) << "stays inside its rectangle";
  }
}

// A line that fits its box gets a texture as wide as its glyphs (each texture pixel is blended on
// every frame), still placed where the alignment puts it.
TEST_F(WidgetsScreenshotTest, AOneLineLabelIsAsWideAsItsGlyphsWhereverItIsAligned) {
  SceneObject& box = Box("Row", canvas->gameObject(), {1280, 720}, {2000, 200});
  for (const auto align : {engine::TextAnchor::MiddleLeft, engine::TextAnchor::MiddleCenter,
                           engine::TextAnchor::MiddleRight}) {
    SCOPED_TRACE(static_cast<int>(align));
    Text& label = Label(box, "Hi there", 80, kInk, align);
    Frames(1);
    Render();
    EXPECT_LT(label.RenderedSize().x, 400) << "the texture is not the wrap width";
    // The ink's extent across the row, in canvas units.
    float first = -1, last = -1;
    for (float x = 280; x < 2280; x += 2) {
      if (PixelAt({x, 720}).r > 200) {
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << "the label is drawn";
    // The label's rectangle is the row less 24 units each side.
    const float expected = align == engine::TextAnchor::MiddleLeft     ? 304 - first
                           : align == engine::TextAnchor::MiddleCenter ? 1280 - (first + last) / 2
                                                                       : 2256 - last;
    EXPECT_NEAR(expected, 0, 24);
    engine::SceneObject::DestroyImmediate(&label.gameObject());
  }
}

TEST_F(WidgetsScreenshotTest, ALabelShowsItsColourAndANewColourAtOnce) {
  SceneObject& box = Box("Box", canvas->gameObject(), {1280, 720}, {600, 400});
  // A full block: its middle is ink through and through.
  Text& label = Label(box, "\u2588", 240, kInk);
  struct Case {
    Color colour;
    SDL_Color shown;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {255, 0, 0, 255}},
      {{0.2f, 0.4f, 1, 1}, {51, 102, 255, 255}},
      // Half see-through over the cleared frame (23, 28, 38).
      {{1, 1, 1, 0.5f}, {139, 141, 146, 255}},
  };
  for (const Case& c : cases) {
    label.color = c.colour;
    Frames(1);
    Render();
    const SDL_Color p = PixelAt({1280, 720});
    EXPECT_NEAR(p.r, c.shown.r, 2);
    EXPECT_NEAR(p.g, c.shown.g, 2);
    EXPECT_NEAR(p.b, c.shown.b, 2);
  }
}

}  // namespace
