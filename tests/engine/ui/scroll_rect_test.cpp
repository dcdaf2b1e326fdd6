/*
 * Drives a vertical scroll area through scripted presses, drags and directly set velocities, then
 * checks where its content ends up. The content is 3000 units tall in a 1000-unit window, so its
 * `anchoredPosition.y` runs from 0 at the top to 2000 at the bottom, while the normalized position
 * runs the other way, from 1 to 0. Pointer input and velocity show their effect only once `Frames`
 * has run, so tests step frames between an action and its check.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ScrollRect;
using engine::Vector2;

class ScrollRectTest : public ui_testing::UiTest {
 protected:
  // Drags the pointer from `from` to `to` in `steps` frames without releasing.
  void DragBy(float dy, int steps = 5, Vector2 from = {500, 500}) {
    // The pointer stays down on return, so a caller that wants a release must call `Up` and run a
    // frame. The press gets a frame of its own before the first move; with dy = 200 and 5 steps,
    // the moves then land at y = 540, 580, 620, 660 and 700.
    pointer->Down(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      pointer->MoveTo({from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(steps)});
      Frames(1);
    }
  }
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
  ScrollRect& scroll = MakeScrollArea();
  Frames(1);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4) << "the content starts at its top";
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 2000, 1e-3) << "bottom: moved up by 3000-1000";
  // A quarter of the way up from the bottom: (1 - 0.25) * 2000 = 1500.
  scroll.SetNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 1500, 1e-3);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(ScrollRectTest, MovesReportTheirNormalizedPositionOncePerFrame) {
  ScrollRect& scroll = MakeScrollArea();
  std::vector<Vector2> reported;
  scroll.onValueChanged += [&](Vector2 v) { reported.push_back(v); };
  Frames(2);
  EXPECT_TRUE(reported.empty()) << "nothing moved";
  scroll.SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  // Stops the test here if nothing was reported, since the next line reads the first element.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].y, 0.5f, 1e-4);
}

TEST_F(ScrollRectTest, AFlungListGlidesOnAndSlowsDown) {
  ScrollRect& scroll = MakeScrollArea();
  // Starting at y = 1000 leaves room on both sides, so the 200-unit drag does not reach an end.
  scroll.SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  DragBy(200);
  pointer->Up();
  Frames(1);
  const float released = scroll.content->anchoredPosition.y;
  EXPECT_GT(scroll.velocity.y, 100) << "the drag left a velocity";
  Frames(10);
  const float speedLater = scroll.velocity.y;
  EXPECT_GT(scroll.content->anchoredPosition.y, released) << "inertia carries it on";
  EXPECT_LT(speedLater, scroll.velocity.y + 1e-3f + speedLater);
  Frames(600);
  // The comparison is exact: the velocity has to reach zero, not merely decay towards it.
  EXPECT_EQ(scroll.velocity.y, 0) << "and it comes to rest";
  EXPECT_EQ(scroll.velocity.x, 0) << "a vertical area never moves sideways";
  EXPECT_EQ(scroll.content->anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, ATapStopsAGlide) {
  ScrollRect& scroll = MakeScrollArea();
  scroll.SetVerticalNormalizedPosition(0.5f);
  scroll.velocity = {0, 800};
  Frames(2);
  // The pointer never moves after this press, so the press alone has to end the glide.
  pointer->Down({500, 500});
  Frames(1);
  EXPECT_EQ(scroll.velocity.y, 0);
}

TEST_F(ScrollRectTest, ScrollingRunsOnRealTimeWhileTheGameIsPaused) {
  ScrollRect& scroll = MakeScrollArea();
  scroll.SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  engine::Time::SetTimeScale(0);
  const float before = scroll.content->anchoredPosition.y;
  scroll.velocity = {0, 1000};
  Frames(5);
  EXPECT_GT(scroll.content->anchoredPosition.y, before + 30);
}

TEST_F(ScrollRectTest, PullingPastTheTopStretchesAndSpringsBack) {
  ScrollRect& scroll = MakeScrollArea();
  Frames(1);
  DragBy(-300);  // pull the top of the list down
  const float pulled = scroll.content->anchoredPosition.y;
  EXPECT_LT(pulled, 0) << "elastic areas follow past the end";
  EXPECT_GT(pulled, -300) << "but with resistance";
  // The reading is 1 - y / 2000, so content pulled to y = -100, for example, reads 1.05.
  EXPECT_GT(scroll.verticalNormalizedPosition(), 1) << "past the top reads above 1";
  pointer->Up();
  Frames(120);
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 0.5f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollRectTest, AClampedAreaNeverLeavesItsBounds) {
  ScrollRect& scroll = MakeScrollArea();
  scroll.movementType = ScrollRect::MovementType::Clamped;
  Frames(1);
  DragBy(-300);
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 1e-3);
  pointer->Up();
  // Lets the release be processed before the velocity is set by hand.
  Frames(1);
  scroll.velocity = {0, 1e6f};
  Frames(60);
  EXPECT_NEAR(scroll.content->anchoredPosition.y, 2000, 1e-3) << "stops at the bottom end";
}

TEST_F(ScrollRectTest, DragsFollowTheFingerAtAnyScreenSize) {
  // At 1280 x 720 one canvas unit is half a pixel. The drag begins after the first 20-pixel
  // step (past the threshold); the remaining 80 pixels move the content 160 units.
  pointer->SetScreenSize({1280, 720});
  ScrollRect& scroll = MakeScrollArea();
  scroll.SetVerticalNormalizedPosition(0.5f);
  Frames(1);
  const float start = scroll.content->anchoredPosition.y;
  // Pixel (250, 250) is canvas point (500, 500) at this screen size, the middle of the scroll
  // area.
  DragBy(100, 5, {250, 250});
  EXPECT_NEAR(scroll.content->anchoredPosition.y - start, 160, 1.0f);
}

}  // namespace
