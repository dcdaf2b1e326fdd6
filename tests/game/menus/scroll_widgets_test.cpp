/*
 * Drives the scrolling widgets of the menus with a scripted pointer and checks where their content
 * ends up. A shared fixture supplies the canvas, the pointer and a builder for scroll areas; the
 * quest log tests extend it with a drawer whose fling, blocker and open state are followed through
 * a drag. Input takes effect as frames are stepped, so positions are read after the frames that
 * carry it. The refresh test needs no engine and feeds its values straight to the component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scripted_pointer_source.h"
#include "engine/ui/scroll_rect.h"
#include "game/menus/quest_log_panel.h"
#include "game/menus/refresh_event_scroll.h"
#include "game/menus/scroll_view_ex.h"
#include "game/menus/scroll_view_reset.h"
#include "game/menus/scroll_view_syncronized.h"
#include "game/menus/selectionchanger.h"
#include "game/menus/selections_resize.h"
#include "game/shop/shop_rotating_disc.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// A reference-size canvas (one unit is one screen pixel) with a scripted pointer.
class ScrollWidgetsTest : public testing_support::GameTest {
 protected:
  // The event system takes ownership of the source, so the raw pointer is fetched before the move.
  // It stays usable for as long as the engine keeps that system.
  ScrollWidgetsTest() {
    auto source = std::make_unique<engine::ScriptedPointerSource>();
    pointer = source.get();
    engine->AddSystem(std::make_unique<engine::EventSystem>(std::move(source)));
    root = &SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
  }

  // A scroll area of `view` units centred at `centre`, whose content of `content` units starts
  // at its top-left corner; built inactive so the caller can finish it before it wakes.
  template <class Area = engine::ScrollRect>
  Area& MakeArea(SceneObject& parent, Vector2 centre, Vector2 view, Vector2 content) {
    SceneObject& area = SceneObject::Create("Area", &parent);
    auto& rect = area.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, view);
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = centre;
    area.AddComponent<engine::Image>();
    SceneObject& inner = SceneObject::Create("Content", &area);
    auto& innerRect = inner.AddComponent<RectTransform>();
    // Anchors and pivot at the top-left corner let the content extend right and down from there,
    // so an untouched area reads as normalized position (0, 1).
    innerRect.anchorMin = innerRect.anchorMax = innerRect.pivot = {0, 1};
    innerRect.sizeDelta = content;
    auto& scroll = area.AddComponent<Area>();
    scroll.content = innerRect;
    return scroll;
  }

  // Presses at `from`, moves by `by` in `steps` frames, releases.
  void Drag(Vector2 from, Vector2 by, int steps = 10) {
    // A frame follows each pointer change so that the event system meets the positions one by one.
    // A drag of 600 units in ten steps therefore arrives as 60 units a frame, not as one jump.
    pointer->Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      pointer->MoveTo(from + by * (static_cast<float>(i) / steps));
      Frames(1);
    }
    pointer->Up();
    Frames(1);
  }

  engine::ScriptedPointerSource* pointer = nullptr;
  SceneObject* root = nullptr;
};

// Every synchronized area opens where the last one was left, also one built later elsewhere.
TEST_F(ScrollWidgetsTest, SynchronizedAreasShareTheirPosition) {
  auto& first =
      MakeArea<game::ScrollViewSyncronized>(*root, {1280, 720}, {1000, 1000}, {3000, 3000});
  Frames(1);
  EXPECT_NEAR(first.normalizedPosition().x, 0, 1e-4);
  EXPECT_NEAR(first.normalizedPosition().y, 1, 1e-4);
  first.SetNormalizedPosition({0.3f, 0.7f});
  Frames(1);
  // The area that set the position is destroyed before the next one is built, so the value has to
  // outlive its component.
  SceneObject::Destroy(&first.gameObject());
  Frames(1);
  SceneObject& otherCanvas = SceneObject::Create("OtherCanvas");
  otherCanvas.AddComponent<RectTransform>();
  otherCanvas.AddComponent<engine::Canvas>();
  auto& second =
      MakeArea<game::ScrollViewSyncronized>(otherCanvas, {1280, 720}, {1000, 1000}, {3000, 3000});
  Frames(1);
  EXPECT_NEAR(second.normalizedPosition().x, 0.3f, 1e-3);
  EXPECT_NEAR(second.normalizedPosition().y, 0.7f, 1e-3);
}

// A vertical list inside a horizontal map: a sideways drag on the list moves the map, an
// upright one the list, never both.
TEST_F(ScrollWidgetsTest, NestedListHandsCrossDragsToTheAreaAbove) {
  struct Case {
    Vector2 by;
    bool mapMoves, listMoves;
  };
  for (const Case c : {Case{{-600, 40}, true, false}, Case{{40, 600}, false, true}}) {
    SCOPED_TRACE(c.mapMoves ? "sideways" : "upright");
    auto& map = MakeArea(*root, {1280, 720}, {2000, 1200}, {6000, 1200});
    map.vertical = false;
    // The map's view spans x 280 to 2280 and y 120 to 1320, which puts the list's centre at 280 +
    // 1000, 120 + 600, the middle of the screen. The press at (1280, 500) therefore starts on the
    // list in both cases, and only the direction of the drag can decide which area moves.
    auto& list = MakeArea<game::ScrollViewEx>(map.content->gameObject(), {1000, 600}, {800, 1000},
                                              {800, 4000});
    list.horizontal = false;
    Frames(1);
    const Vector2 mapAt = map.content->anchoredPosition;
    const Vector2 listAt = list.content->anchoredPosition;
    Drag({1280, 500}, c.by);
    // A drag to the left lowers the content's x and a drag upwards raises its y. The margin of 100
    // lies between the 40 units of cross movement and the 600 of the drag itself, so a little
    // drift does not count as scrolling.
    EXPECT_EQ(map.content->anchoredPosition.x < mapAt.x - 100, c.mapMoves);
    EXPECT_EQ(list.content->anchoredPosition.y > listAt.y + 100, c.listMoves);
    EXPECT_FALSE(list.routeToParent) << "each drag starts undecided";
    // Removed at once, because the next case builds its map at the same place and its press must
    // land on the new one.
    SceneObject::DestroyImmediate(&map.gameObject());
  }
}

TEST_F(ScrollWidgetsTest, ScrollViewResetShowsTheLeftEndWhenShown) {
  SceneObject& page = SceneObject::Create("Page", root);
  page.AddComponent<RectTransform>().Stretch();
  auto& strip = MakeArea(page, {1280, 720}, {1000, 500}, {4000, 500});
  strip.vertical = false;
  page.AddComponent<game::ScrollViewReset>().scrollRect = strip;
  Frames(1);
  strip.SetHorizontalNormalizedPosition(0.8f);
  // No frame is stepped between the switch and the check, so the reset has to happen during the
  // activation itself.
  page.SetActive(false);
  page.SetActive(true);
  EXPECT_NEAR(strip.horizontalNormalizedPosition(), 0, 1e-3);
}

TEST(RefreshEventScrollTest, FiresOncePerPullPastTheTop) {
  game::RefreshEventScroll refresh;
  int refreshes = 0;
  refresh.refreshEvent.Subscribe([&] { ++refreshes; });
  // The climb to 1.2 counts once although 1.11, 1.2 and 1.15 are all far past the top. After the
  // fall back to 0.9 the pull to 1.12 counts again, which makes two, and as it is the last value
  // the flag is still set.
  for (float y : {1.0f, 1.05f, 1.11f, 1.2f, 1.15f, 1.1f, 0.9f, 1.12f})
    refresh.OnScrollViewValueChanged({0, y});
  EXPECT_EQ(refreshes, 2);
  EXPECT_TRUE(refresh.refreshing);
}

// The drawer: the content is a spacer the height of the view over a 4000-unit drawer, so a
// fling of about 1500 units from the middle does not reach either end on its own.
class QuestLogPanelTest : public ScrollWidgetsTest {
 protected:
  QuestLogPanelTest() {
    // Behind the drawer, in front of the page.
    SceneObject& blocker = SceneObject::Create("Blocker", root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocking = &blocker.AddComponent<engine::Image>();
    blocking->SetEnabled(false);
    SceneObject& holder = SceneObject::Create("QuestLog", root);
    holder.AddComponent<RectTransform>().Stretch();
    // Kept inactive until the scroll area, the blocker and the listener are in place, so the panel
    // finds its references set when it wakes.
    holder.SetActive(false);
    // The content is 5440 units high in a view of 1440, so 4000 units can scroll. Position 1 shows
    // the spacer with the drawer shut, and position 0 shows the drawer fully open.
    scroll = &MakeArea(holder, {1280, 720}, {2560, 1440}, {2560, 1440 + 4000});
    scroll->horizontal = false;
    panel = &holder.AddComponent<game::QuestLogPanel>();
    panel->scrollRect = *scroll;
    panel->blockingImage = *blocking;
    engine::Ref<game::QuestLogPanel> self(*panel);
    // Passes scroll changes on to the panel and counts a fling whenever that call flips the
    // extended flag. The weak reference guards against a scroll event that arrives after the panel
    // has been destroyed.
    scroll->onValueChanged.Subscribe([self, this](Vector2 v) {
      if (!self) return;
      const bool was = self->extended;
      self->OnDrag(v);
      if (self->extended != was) ++flings;
    });
    holder.SetActive(true);
    Frames(1);
  }

  engine::ScrollRect* scroll = nullptr;
  engine::Image* blocking = nullptr;
  game::QuestLogPanel* panel = nullptr;
  int flings = 0;
};

TEST_F(QuestLogPanelTest, DragToJustPastTheMiddleOpensItWithOneFling) {
  pointer->Down({1280, 300});
  Frames(1);
  // 1800 units up: the value passes 0.6 on the way to 0.55.
  for (int i = 1; i <= 18; ++i) {
    pointer->MoveTo({1280, 300.0f + 100 * i});
    Frames(1);
  }
  EXPECT_EQ(flings, 1);
  EXPECT_TRUE(panel->extended);
  EXPECT_TRUE(panel->scrolling);
  EXPECT_TRUE(blocking->enabled());
  EXPECT_FALSE(scroll->isDragging()) << "the fling takes the drawer from the finger";
  pointer->Up();
  // One second at 60 frames a second, enough for the fling to slow down while its 3 s are still
  // running.
  Frames(60);
  // Pulled back past 0.4 within the 3 s of the fling: it stays open.
  const float rest = scroll->verticalNormalizedPosition();
  ASSERT_GT(rest, 0.05f);
  ASSERT_LT(rest, 0.4f);
  // 1200 units down add 0.3 to the position, which is what carries it past 0.4.
  Drag({1280, 1300}, {0, -1200}, 12);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.4f);
  EXPECT_TRUE(panel->extended);
  EXPECT_EQ(flings, 1);
  // Once the fling has rested its 3 s, the next movement past 0.4 shuts it.
  Frames(3 * 60);
  EXPECT_FALSE(panel->scrolling);
  // A short pull of 300 units, or 0.075, is enough now: the position is already above 0.4, and it
  // takes a movement to make the panel look at it.
  Drag({1280, 1300}, {0, -300}, 3);
  EXPECT_FALSE(panel->extended);
  EXPECT_FALSE(blocking->enabled());
  EXPECT_EQ(flings, 2);
}

TEST_F(QuestLogPanelTest, TapTogglesTheDrawerAndItsBlocker) {
  panel->OnClick();
  EXPECT_TRUE(panel->extended);
  EXPECT_TRUE(blocking->enabled());
  // Checked without stepping a frame, so a tap has to place the drawer directly and not by a
  // fling.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);
  panel->OnClick();
  EXPECT_FALSE(panel->extended);
  EXPECT_FALSE(blocking->enabled());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollWidgetsTest, CategoryPanelFollowsTheDisc) {
  SceneObject& shop = SceneObject::Create("Shop");
  auto& disc = shop.AddComponent<game::ShopRotatingDisc>();
  auto& changer = shop.AddComponent<game::Selectionchanger>();
  for (int i = 0; i < 5; ++i) changer.Panels.emplace_back(SceneObject::Create("Panel", &shop));
  changer.selectionDisc = disc;
  // Writes the panels as a row of digits, so one comparison shows both that the right panel is on
  // and that the other four are off.
  const auto shown = [&] {
    std::string on;
    for (const auto& p : changer.Panels) on += p->activeSelf() ? '1' : '0';
    return on;
  };
  Frames(1);
  EXPECT_EQ(shown(), "01000") << "the disc starts on sector 2";
  // Sectors count from 1 and panels from 0, so sector 5 belongs to the last digit. The test raises
  // AreaChanged itself after writing the sector, and the panels must have switched when the call
  // returns.
  disc.CurrentArea = 5;
  disc.AreaChanged.Invoke();
  EXPECT_EQ(shown(), "00001");
  disc.CurrentArea = 1;
  disc.AreaChanged.Invoke();
  EXPECT_EQ(shown(), "10000");
}

TEST_F(ScrollWidgetsTest, SelectionsResizeGivesEachChildAScreenWidth) {
  SceneObject& strip = SceneObject::Create("Strip", root);
  // Inactive while the children and the picture are added, since the component needs both when it
  // wakes.
  strip.SetActive(false);
  auto& rect = strip.AddComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) SceneObject::Create("Category", &strip);
  auto& picture = strip.AddComponent<engine::Image>();
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 1280;
  sprite->height = 360;
  picture.sprite = sprite;
  strip.AddComponent<game::SelectionsResize>().image = picture;
  strip.SetActive(true);
  Frames(1);
  // Three children at the reference width of 2560 make 7680. The height keeps the picture's
  // proportions: 2560 * 360 / 1280 = 720.
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, 3 * 2560);
  EXPECT_FLOAT_EQ(rect.sizeDelta.y, 720);
}

}  // namespace
