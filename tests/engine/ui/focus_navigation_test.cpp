#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/focus_navigation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::FocusNavigation;
using engine::NavigationStep;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// A step goes to the nearest target that way, a sideways offset counting double; nothing
// behind or level with the start is taken.
TEST(FocusNavigationTarget, StepsToTheNearestTargetInThePressedDirection) {
  const Rect from{900, 600, 200, 100};  // centre (1000, 650)
  const std::vector<Rect> targets = {
      {900, 400, 200, 100},   // 0: straight below, 200 away
      {1300, 450, 200, 100},  // 1: below and well to the right
      {1300, 600, 200, 100},  // 2: level to the right
      {900, 900, 200, 100},   // 3: above
      {400, 600, 200, 100},   // 4: level to the left, far
  };
  struct Case {
    NavigationStep step;
    int expected;
  };
  for (const Case c : {Case{NavigationStep::Down, 0}, Case{NavigationStep::Right, 2},
                       Case{NavigationStep::Up, 3}, Case{NavigationStep::Left, 4}}) {
    EXPECT_EQ(FocusNavigation::Target(from, c.step, targets), c.expected)
        << static_cast<int>(c.step);
  }
  EXPECT_EQ(FocusNavigation::Target(from, NavigationStep::Up, {targets[0], targets[2]}), -1);
}

class FocusNavigationTest : public ui_testing::UiTest {
 protected:
  engine::Selectable* Focused() const { return events->focusedSelectable(); }
  void Step(NavigationStep step) {
    pointer->Navigate(step);
    Frames(1);
  }
};

// The focus walks only what a finger could press: a popup over the page keeps it on the
// popup's buttons; a switched-off button is passed over; pressing clicks; a pointer that moves
// hides the focus.
TEST_F(FocusNavigationTest, TheFocusStaysOnTheTopmostCardAndPressesWhatItStandsOn) {
  SceneObject& page = canvas->gameObject();
  engine::Button& top = MakeButton(page, {1280, 1000});
  engine::Button& off = MakeButton(page, {1280, 800});
  off.SetInteractable(false);
  engine::Button& bottom = MakeButton(page, {1280, 400});
  EXPECT_EQ(Focused(), nullptr);
  Step(NavigationStep::Up);
  EXPECT_EQ(Focused(), &top) << "the first step goes from the middle";
  Step(NavigationStep::Down);
  EXPECT_EQ(Focused(), &bottom) << "a button that cannot be pressed is passed over";
  pointer->PressFocused();
  Frames(1);
  EXPECT_EQ(clicks, 1);

  // A popup: a full-screen shade with one button of its own.
  SceneObject& popupRoot = SceneObject::Create("Popup");
  auto& popupCanvas = popupRoot.AddComponent<engine::Canvas>();
  popupCanvas.sortingOrder = 10;
  popupRoot.AddComponent<engine::GraphicRaycaster>();
  Box("Shade", popupRoot, {1280, 720}, {2560, 1440}).AddComponent<engine::Image>();
  engine::Button& close = MakeButton(popupRoot, {1800, 300});
  Frames(1);
  EXPECT_EQ(Focused(), &close) << "the covered button hands the focus to the popup";
  Step(NavigationStep::Up);
  Step(NavigationStep::Left);
  EXPECT_EQ(Focused(), &close) << "nothing under the popup is reached";

  pointer->MoveTo({100, 100});
  Frames(1);
  pointer->MoveTo({120, 100});
  Frames(1);
  EXPECT_EQ(Focused(), nullptr) << "the mouse hides the focus";
}

// A button scrolled out of its area's view is reached and scrolled into it.
TEST_F(FocusNavigationTest, AStepIntoAScrollAreaScrollsTheFocusedButtonIntoView) {
  engine::ScrollRect& scroll = MakeScrollArea();
  SceneObject& content = scroll.content->gameObject();
  std::vector<engine::Button*> rows;
  for (int i = 0; i < 10; ++i) {
    // Rows 250 apart from the content's top: the 1000-tall view shows the first four.
    SceneObject& row = Box("Row", content, {500, -150.0f - 250.0f * i}, {600, 150});
    auto& rect = *row.GetComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    row.AddComponent<engine::Image>();
    rows.push_back(&row.AddComponent<engine::Button>());
  }
  Frames(2);
  Step(NavigationStep::Down);
  ASSERT_TRUE(Focused());
  for (int i = 0; i < 12; ++i) Step(NavigationStep::Down);
  EXPECT_EQ(Focused(), rows.back()) << "the last row is reached";
  const Rect view = scroll.GetComponent<engine::RectTransform>()->ScreenRect();
  const Rect last = rows.back()->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GE(last.y, view.y - 0.5f);
  EXPECT_LE(last.y + last.height, view.y + view.height + 0.5f) << "and shows whole";
}

}  // namespace
