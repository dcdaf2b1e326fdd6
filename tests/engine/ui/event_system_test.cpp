/*
 * Drives the event system with a simulated pointer and checks which object receives the presses,
 * clicks and drags. The pointer's state is set first and takes effect when the next frame runs, so
 * the tests advance a frame between the steps that must be seen apart. Buttons from the fixture's
 * MakeButton add to one shared click counter, which some tests reset before they go on. Two small
 * handler classes stand in for game code: one forwards its drags, the other records the order of
 * events.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/execute_events.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::PointerEventData;
using engine::SceneObject;
using engine::Vector2;

class EventSystemTest : public ui_testing::UiTest {};

TEST_F(EventSystemTest, ATapReachesTheButtonWithMouseOrFinger) {
  for (int pointerId : {PointerEventData::kMouseId, 0, 3}) {
    clicks = 0;
    engine::Button& button = MakeButton(canvas->gameObject(), {400, 300});
    Tap({400, 300}, pointerId);
    EXPECT_EQ(clicks, 1) << "pointer " << pointerId;
    Tap({900, 900}, pointerId);
    EXPECT_EQ(clicks, 1) << "a tap beside the button, pointer " << pointerId;
    // The object is removed, and a frame run, before the next pointer id, so that each round has a
    // single button to hit.
    SceneObject::Destroy(&button.gameObject());
    Frames(1);
  }
}

TEST_F(EventSystemTest, AQuickTapWithinOneFrameClicks) {
  MakeButton(canvas->gameObject(), {400, 300});
  // Press and release both come before the frame, so the system finds the pointer already up and
  // must still deliver the whole click.
  pointer->Down({400, 300}, 1);
  pointer->Up(1);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingAwayFromTheButtonDoesNotClick) {
  MakeButton(canvas->gameObject(), {400, 300});
  pointer->Down({400, 300});
  Frames(1);
  pointer->MoveTo({1500, 1200});
  Frames(1);
  pointer->Up();
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ANonInteractableButtonDoesNothing) {
  engine::Button& button = MakeButton(canvas->gameObject(), {400, 300});
  button.SetInteractable(false);
  Frames(1);
  Tap({400, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Disabled);
  button.Press();
  EXPECT_EQ(clicks, 0) << "pressing from code obeys interactable too";
  button.SetInteractable(true);
  Tap({400, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragThatStartsOnAButtonInAScrollAreaScrollsAndDoesNotClick) {
  engine::ScrollRect& scroll = MakeScrollArea();
  engine::Button& button = MakeButton(scroll.content->gameObject(), {500, 0});
  // The anchors go to the content's top left corner first, because the anchored position is
  // measured from them: 200 below the top.
  button.GetComponent<engine::RectTransform>()->anchorMin = {0, 1};
  button.GetComponent<engine::RectTransform>()->anchorMax = {0, 1};
  button.GetComponent<engine::RectTransform>()->anchoredPosition = {500, -200};
  Frames(1);
  const Vector2 start = scroll.content->anchoredPosition;
  pointer->Down({500, 800});
  Frames(1);
  EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Pressed);
  // The first step moves 20 from the press at 800, which is enough to begin the drag. Scrolling
  // counts from that point, so ending at 900 moves the content by 900 - 820 = 80, not 100.
  for (float y = 820; y <= 1000; y += 20) {
    pointer->MoveTo({500, y});
    Frames(1);
  }
  EXPECT_NE(button.CurrentState(), engine::Selectable::State::Pressed)
      << "the button lets go once the press became a drag";
  pointer->MoveTo({500, 800});  // back over the button before the release
  Frames(1);
  pointer->MoveTo({500, 900});
  Frames(1);
  pointer->Up();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  // The drag began at 820 (past the threshold) and ended at 900.
  EXPECT_NEAR(scroll.content->anchoredPosition.y - start.y, 80, 1.0f)
      << "the content follows the finger from where the drag began";
  // A plain tap on the same button (now 80 units higher) still clicks.
  Frames(120);
  Tap({500, 900});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MovementWithinTheDragThresholdStillClicks) {
  MakeButton(canvas->gameObject(), {400, 300});
  pointer->Down({400, 300});
  Frames(1);
  // The move is 6 across and 4 up, about 7.2 in length, which stays under the threshold. The
  // finger has moved, yet the press remains a tap.
  pointer->MoveTo({406, 304});
  Frames(1);
  pointer->Up();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

// The way a game button hands its drags to the scroll area around it: it handles the drag
// events itself and forwards them.
class ForwardingButton : public engine::Button,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  // Has to be set before the first drag event, since the handlers use it without checking.
  engine::Ref<engine::ScrollRect> rect;
  // True from the begin of a drag to its end. On release the click arrives first and the end of
  // the drag after it, so the flag is still set when OnPointerClick looks at it, and a drag never
  // counts as a click.
  bool onDrag = false;
  void OnPointerClick(PointerEventData& data) override {
    if (!onDrag) Button::OnPointerClick(data);
  }
  void OnInitializePotentialDrag(PointerEventData& data) override {
    rect->OnInitializePotentialDrag(data);
  }
  void OnBeginDrag(PointerEventData& data) override {
    onDrag = true;
    rect->OnBeginDrag(data);
  }
  void OnDrag(PointerEventData& data) override { rect->OnDrag(data); }
  void OnEndDrag(PointerEventData& data) override {
    onDrag = false;
    rect->OnEndDrag(data);
  }
};

TEST_F(EventSystemTest, AButtonThatForwardsItsDragsScrollsItsAreaAndDoesNotClick) {
  engine::ScrollRect& scroll = MakeScrollArea();
  SceneObject& o = Box("Level", scroll.content->gameObject(), {500, 0}, {200, 200});
  o.GetComponent<engine::RectTransform>()->anchorMin = {0, 1};
  o.GetComponent<engine::RectTransform>()->anchorMax = {0, 1};
  o.GetComponent<engine::RectTransform>()->anchoredPosition = {500, -200};
  o.AddComponent<engine::Image>();
  auto& button = o.AddComponent<ForwardingButton>();
  button.rect = &scroll;
  button.onClick += [this] { ++clicks; };
  Frames(1);
  const float start = scroll.content->anchoredPosition.y;
  pointer->Down({500, 800}, 2);
  Frames(1);
  // A single jump of 100 starts the drag at 900, and that jump does not scroll. Only the move from
  // 900 to 920 does, hence the 20 expected below.
  pointer->MoveTo({500, 900}, 2);
  Frames(1);
  pointer->MoveTo({500, 920}, 2);
  Frames(1);
  EXPECT_NEAR(scroll.content->anchoredPosition.y - start, 20, 1.0f);
  pointer->Up(2);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.onDrag) << "end drag arrives after the click";
}

TEST_F(EventSystemTest, PointerOverTheInterface) {
  SceneObject& panel = Box("Panel", canvas->gameObject(), {400, 300}, {200, 200});
  panel.AddComponent<engine::Image>().color = engine::Color::clear();
  SceneObject& label = Box("Label", canvas->gameObject(), {1400, 300}, {200, 200});
  label.AddComponent<engine::Text>().text = "not a target";
  struct Case {
    const char* what;
    Vector2 at;
    int pointerId;
    bool over;
  };
  const std::vector<Case> cases = {
      {"transparent image still blocks", {400, 300}, PointerEventData::kMouseId, true},
      {"empty screen", {900, 900}, PointerEventData::kMouseId, false},
      {"text is no raycast target", {1400, 300}, PointerEventData::kMouseId, false},
      {"finger on the image", {400, 300}, 4, true},
      {"finger beside it", {700, 300}, 4, false},
  };
  for (const Case& c : cases) {
    pointer->Down(c.at, c.pointerId);
    Frames(1);
    EXPECT_EQ(events->IsPointerOverGameObject(c.pointerId), c.over) << c.what;
    // Without an id the call asks about the primary pointer, which here is the one pressed, be it
    // mouse or finger.
    EXPECT_EQ(events->IsPointerOverGameObject(), c.over) << c.what << " (primary pointer)";
    pointer->Up(c.pointerId);
    Frames(1);
  }
  EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "an unknown finger is over nothing";
}

TEST_F(EventSystemTest, AKeyboardPressIsNeverOverTheInterface) {
  SceneObject& panel = Box("Panel", canvas->gameObject(), {400, 300}, {200, 200});
  panel.AddComponent<engine::Image>();
  pointer->MoveTo({400, 300});  // the cursor rests on the panel
  Frames(1);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // The cursor has not moved off the panel; the keyboard hold alone turns the answer to false.
  pointer->SetKeyboardHold(true);
  Frames(1);
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointer) {
  engine::Button& below = MakeButton(canvas->gameObject(), {400, 300});
  int aboveClicks = 0;
  engine::Button& above = MakeButton(canvas->gameObject(), {450, 300});
  above.onClick += [&] { ++aboveClicks; };
  // The point lies on both buttons. Both also count in the shared counter, so a tap that reached
  // the two of them would make it 2.
  Tap({430, 300});
  EXPECT_EQ(aboveClicks, 1) << "the later sibling is drawn on top";
  EXPECT_EQ(clicks, 1) << "its own counter from MakeButton";
  (void)below;

  SceneObject& overlayRoot = SceneObject::Create("Overlay");
  auto& overlay = overlayRoot.AddComponent<engine::Canvas>();
  auto& raycaster = overlayRoot.AddComponent<engine::GraphicRaycaster>();
  overlay.sortingOrder = 5;
  // The blocker spans 200 to 600 across and has no click handler of its own. It still takes the
  // tap, which does not fall through to the canvas below.
  Box("Blocker", overlayRoot, {400, 300}, {400, 400}).AddComponent<engine::Image>();
  clicks = 0;
  Tap({430, 300});
  EXPECT_EQ(clicks, 0) << "a canvas with a higher sort order covers the first";
  raycaster.SetEnabled(false);
  Tap({430, 300});
  EXPECT_EQ(clicks, 1) << "a canvas without an enabled raycaster ignores the pointer";
}

TEST_F(EventSystemTest, AScrollAreaHidesWhatItClipsFromThePointer) {
  engine::ScrollRect& scroll = MakeScrollArea();
  // Inside the content's rectangle but right of the viewport.
  engine::Button& button = MakeButton(scroll.content->gameObject(), {0, 0});
  auto* rect = button.GetComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->anchoredPosition = {1200, -200};
  Tap({1200, 800});
  EXPECT_EQ(clicks, 0);
  // The same button at the same height, now within the viewport, so only the clipping can explain
  // the difference between the two taps.
  rect->anchoredPosition = {900, -200};
  Tap({900, 800});
  EXPECT_EQ(clicks, 1);
}

// Records the order of the events that reach one object.
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
 public:
  // One entry for each event, in order of arrival, so a test can compare the full sequence and
  // would notice a missing, repeated or misplaced event.
  std::vector<std::string> log;
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
};

TEST_F(EventSystemTest, AFingerEntersPressesReleasesClicksAndExits) {
  SceneObject& o = Box("Target", canvas->gameObject(), {400, 300}, {200, 200});
  o.AddComponent<engine::Image>();
  // The handler sits on the parent: events bubble up to the nearest one.
  SceneObject& child = Box("Icon", o, {100, 100}, {50, 50});
  child.AddComponent<engine::Image>();
  auto& recorder = o.AddComponent<Recorder>();
  // The click follows the release, and the exit comes last, because a lifted finger is no longer
  // over anything.
  Tap({400, 300}, 0);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

}  // namespace
