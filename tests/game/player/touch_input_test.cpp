/*
 * Checks swipe and pinch arithmetic with hand-made touch positions, then drives a swipe component
 * and a tap-mark component through a real input system. In the component tests a frame runs after
 * each injected pointer event, so the component sees down, move and up one after another and not
 * merged into one frame.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "game/player/detect_touch_movement.h"
#include "game/player/swipe_input.h"
#include "game/player/touch_mark.h"
#include "tests/support/game_fixture.h"

namespace {

using game::SwipeInput;

TEST(SwipeInput, OnlyALongEnoughMostlyHorizontalSwipeToTheLeftCounts) {
  // Integer arithmetic: 1920 * 15 / 100 gives 288 pixels, the shortest drag that the cases below
  // are measured against.
  const float drag = static_cast<float>(1920 * 15 / 100);
  EXPECT_FLOAT_EQ(drag, 288);
  // 300 pixels to the left beats the 288 needed, and 100 pixels of height stay well below it.
  EXPECT_TRUE(SwipeInput::IsSwipeLeft({1000, 500, 0}, {700, 600, 0}, drag));
  EXPECT_FALSE(SwipeInput::IsSwipeLeft({1000, 500, 0}, {1300, 600, 0}, drag));
  EXPECT_FALSE(SwipeInput::IsSwipeLeft({1000, 500, 0}, {800, 600, 0}, drag)) << "too short";
  // Long enough at 400 pixels to the left, but the height changes by 400 as well, so a tie does
  // not count as horizontal.
  EXPECT_FALSE(SwipeInput::IsSwipeLeft({1000, 500, 0}, {600, 100, 0}, drag)) << "mostly vertical";
}

TEST(DetectTouchMovement, APinchMeasuresTheChangeOfFingerDistance) {
  using game::DetectTouchMovement;
  const engine::Touch still{0, {100, 100}, {0, 0}, engine::TouchPhase::Stationary};
  const engine::Touch other{1, {200, 100}, {0, 0}, engine::TouchPhase::Stationary};
  DetectTouchMovement::Calculate(still, other);
  EXPECT_EQ(DetectTouchMovement::pinchDistanceDelta, 0);
  // The second finger moved 10 pixels to reach x 210, so it was at 200 before: the distance goes
  // from 100 to 110 and the delta is 10.
  const engine::Touch spread{1, {210, 100}, {10, 0}, engine::TouchPhase::Moved};
  DetectTouchMovement::Calculate(still, spread);
  EXPECT_NEAR(DetectTouchMovement::pinchDistanceDelta, 10, 1e-3f);
  EXPECT_NEAR(DetectTouchMovement::pinchDistance, 110, 1e-3f);
}

class TouchInputTest : public testing_support::GameTest {
 protected:
  TouchInputTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())) {}
  engine::InputSystem& input;
};

TEST_F(TouchInputTest, ASwipeOfTheRealPointerInvokesSwipeLeft) {
  input.SetScreenSize(1080, 1920);
  auto& swipe = engine::SceneObject::Create("Swipe").AddComponent<SwipeInput>();
  int swipes = 0;
  swipe.swipeLeft.Subscribe([&] { ++swipes; });
  input.InjectPointerDown({1000, 500});
  Frames(1);
  // The distance follows the screen height set above, 15 percent of 1920. The swipe from x 1000 to
  // 700 covers 300 pixels and so passes it.
  EXPECT_FLOAT_EQ(swipe.dragDistance, 288);
  input.InjectPointerMove({850, 550});
  Frames(1);
  input.InjectPointerUp({700, 600});
  Frames(1);
  EXPECT_EQ(swipes, 1);
}

TEST_F(TouchInputTest, ThreeQuickTapsShowThreeMarksAndThePoolEndsWithThree) {
  // Built as a template so the mark is set before the advance pool is made.
  game::TouchMark* made = nullptr;
  engine::Template("Marks", [&made](engine::SceneObject& root) {
    made = &root.AddComponent<game::TouchMark>();
    made->Circle = engine::Template("Circle", [](engine::SceneObject&) {});
  }).Instantiate();
  game::TouchMark& marks = *made;
  // Two circles are made in advance, so the third quick tap finds none free and has to add one.
  ASSERT_EQ(marks.CirclePool.size(), 2u);
  for (int tap = 0; tap < 3; ++tap) {
    input.InjectPointerDown({10.0f * tap, 10});
    Frames(1);
    input.InjectPointerUp({10.0f * tap, 10});
    Frames(1);
  }
  int shown = 0;
  for (std::size_t i = 0; i < marks.gameObject().childCount(); ++i) {
    shown += marks.gameObject().GetChild(i).activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(marks.gameObject().childCount(), 3u);
  Frames(60);
  EXPECT_EQ(marks.CirclePool.size(), 3u);
  // Growth starts at scale 1 and gains 0.25 over 50 steps; after 49 of them the scale is 1.245.
  EXPECT_FLOAT_EQ(marks.CirclePool[0]->transform.localScale().x, 1 + 0.25f * 49 / 50)
      << "the last growth step before hiding";
}

}  // namespace
