/*
 * Lays out rectangles, buttons, toggles and an input field on the fixture's canvas and works them
 * with a scripted pointer. Input takes effect when a frame runs, so the tests step frames between
 * a pointer action and its check, while layout is read straight after a change. Positions are
 * canvas units with y going up; at the reference size of 2560 x 1440 one unit is one pixel. The
 * input field tests share a fixture that records text changes and finished edits, to compare with
 * an expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

class WidgetsTest : public ui_testing::UiTest {};

TEST_F(WidgetsTest, RectanglesFollowAnchorsAndTheCanvasScale) {
  struct Case {
    const char* what;
    Vector2 screen;
    float match;
    Rect expected;  // the stretched panel inset by 100 units, then a 200 x 100 child at its
                    // top-right
  };
  // At scale 1 the panel's top-right corner is (2460, 1340), so the child starts at (2260, 1240).
  // At half size the scale is 0.5: the inset becomes 50 pixels, the child 100 x 50, and x is 1280
  // - 50 - 100 = 1130. The third case takes its scale from the height alone, 1440 / 1440 = 1, so
  // the extra width only moves the child right.
  const std::vector<Case> cases = {
      {"reference size", {2560, 1440}, 0.5f, {2260, 1240, 200, 100}},
      {"half size", {1280, 720}, 0.5f, {1130, 620, 100, 50}},
      {"wider screen matched by height", {3200, 1440}, 1.0f, {2900, 1240, 200, 100}},
  };
  SceneObject& panel = SceneObject::Create("Panel", &canvas->gameObject());
  panel.AddComponent<engine::RectTransform>().Stretch(100);
  SceneObject& child = SceneObject::Create("Child", &panel);
  auto& rect = child.AddComponent<engine::RectTransform>();
  rect.SetAnchors({1, 1}, {200, 100});
  // The same two objects serve each case and no frame runs in between, so a rectangle remembered
  // from the previous screen size would fail here.
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    canvas->SetScreenSize(c.screen);
    Rect r = rect.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
  }
}

TEST_F(WidgetsTest, FitReferenceKeepsTheWholePageOnScreen) {
  canvas->scaleMode = engine::CanvasScaleMode::FitReference;
  // The scale is the smaller of the width and height ratios: 1920 x 1440 gives min(0.75, 1) =
  // 0.75, while 3200 x 1440 gives min(1.25, 1) = 1.
  const std::pair<Vector2, float> cases[] = {
      {{2560, 1440}, 1.0f}, {{1920, 1440}, 0.75f}, {{3200, 1440}, 1.0f}, {{1280, 1440}, 0.5f}};
  for (const auto& [screen, scale] : cases) {
    canvas->SetScreenSize(screen);
    EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f) << screen.x << " x " << screen.y;
  }
}

TEST_F(WidgetsTest, LocalScaleAndLocalPositionWorkOnRectangles) {
  SceneObject& holder = Box("Holder", canvas->gameObject(), {1280, 720}, {1000, 1000});
  holder.transform.SetLocalScale({0.5f, 0.5f, 1});
  SceneObject& child = Box("Child", holder, {0, 0}, {100, 100});
  auto& rect = *child.GetComponent<engine::RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {100, 100});
  // The offset is in the holder's own units: its scale of 0.5 makes 200 into 100 pixels on screen,
  // while LocalPosition still reads 200.
  rect.anchoredPosition = {200, 0};
  Rect r = rect.ScreenRect();
  EXPECT_NEAR(r.width, 50, 1e-3) << "a parent's scale shrinks its children";
  EXPECT_NEAR(r.x + r.width / 2, 1280 + 100, 1e-3);
  EXPECT_NEAR(rect.LocalPosition().x, 200, 1e-3);
  // With the anchor in the holder's middle, local and anchored position are the same numbers, so
  // what is set through one is read back from the other.
  rect.SetLocalPosition({-300, 40});
  EXPECT_NEAR(rect.anchoredPosition.x, -300, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition.y, 40, 1e-3);
}

TEST_F(WidgetsTest, ButtonsTintTheirGraphicByState) {
  engine::Button& button = MakeButton(canvas->gameObject(), {400, 300});
  auto* image = button.GetComponent<engine::Image>();
  image->color = {0.2f, 0.6f, 1, 1};
  Frames(1);
  EXPECT_EQ(image->DrawColor(), image->color);
  pointer->Down({400, 300});
  Frames(1);
  EXPECT_EQ(image->StateTint(), button.colors.pressedColor);
  pointer->Up();
  Frames(1);
  EXPECT_EQ(image->StateTint(), button.colors.highlightedColor) << "the mouse still hovers";
  pointer->MoveTo({1500, 1000});
  Frames(1);
  EXPECT_EQ(image->StateTint(), button.colors.normalColor);
  // Disabling changes the tint at once, with no frame before the check.
  button.SetInteractable(false);
  EXPECT_EQ(image->StateTint(), button.colors.disabledColor);
  EXPECT_EQ(image->color, (engine::Color{0.2f, 0.6f, 1, 1})) << "the own colour is kept";
}

TEST_F(WidgetsTest, TogglesFlipOnClickAndGroupsKeepOneOn) {
  SceneObject& groupObject = Box("Group", canvas->gameObject(), {1280, 720}, {2560, 1440});
  auto& group = groupObject.AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The group fills the canvas, so these centres are canvas positions too: x = 300, 700 and
    // 1100, where the taps below land.
    SceneObject& o = Box("Toggle", groupObject, {300.0f + 400.0f * i, 300}, {200, 200});
    o.AddComponent<engine::Image>();
    SceneObject& mark = Box("Check", o, {100, 100}, {120, 120});
    auto& checkmark = mark.AddComponent<engine::Image>();
    // The mark lies over the toggle's centre and must not catch the taps meant for it.
    checkmark.raycastTarget = false;
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.graphic = &checkmark;
    // Set silently, so the list of changes holds only what the taps cause.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.group = &group;
    toggle.onValueChanged +=
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); };
    toggles.push_back(&toggle);
  }
  Frames(1);
  Tap({700, 300});
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"0off", "1on"})) << "the others switch off first";
  EXPECT_FALSE(toggles[0]->graphic->enabled()) << "the checkmark hides when off";
  Tap({700, 300});
  EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
  group.allowSwitchOff = true;
  Tap({700, 300});
  EXPECT_FALSE(group.AnyTogglesOn());
  // No toggle is on by now, so the group cannot be what keeps the third one off.
  toggles[2]->SetInteractable(false);
  Tap({1100, 300});
  EXPECT_FALSE(toggles[2]->isOn());
}

class InputFieldTest : public ui_testing::UiTest {
 protected:
  InputFieldTest() {
    SceneObject& o = Box("Field", canvas->gameObject(), {800, 600}, {800, 120});
    o.AddComponent<engine::Image>();
    SceneObject& label = Box("Text", o, {400, 60}, {760, 100});
    text = &label.AddComponent<engine::Text>();
    SceneObject& hint = Box("Placeholder", o, {400, 60}, {760, 100});
    placeholder = &hint.AddComponent<engine::Text>();
    placeholder->text = "Your message";
    field = &o.AddComponent<engine::InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    field->onValueChanged += [this](std::string v) { values.push_back(v); };
    field->onEndEdit += [this](std::string v) { ended.push_back(v); };
    Frames(1);
  }
  // The whole string arrives in one frame and is reported as one change, not one per character.
  void TypeFrame(const std::string& s) {
    pointer->Type(s);
    Frames(1);
  }

  engine::InputField* field = nullptr;
  engine::Text* text = nullptr;
  engine::Text* placeholder = nullptr;
  std::vector<std::string> values;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, AClickFocusesTypingEditsReturnEnds) {
  TypeFrame("ignored");
  EXPECT_EQ(field->text(), "") << "typing before focus does nothing";
  Tap({800, 600});
  ASSERT_TRUE(field->isFocused());
  TypeFrame("Grüß");
  EXPECT_EQ(text->text, "Grüß");
  EXPECT_FALSE(placeholder->enabled());
  pointer->PressBackspace();
  Frames(1);
  EXPECT_EQ(field->text(), "Grü") << "backspace removes one character, not one byte";
  pointer->PressReturn();
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(values, (std::vector<std::string>{"Grüß", "Grü"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Grü"}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Tap({800, 600});
  TypeFrame("hi");
  // Well outside the field, which covers x 400 to 1200 and y 540 to 660.
  Tap({2000, 1300});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharacters) {
  field->characterLimit = 3;
  Tap({800, 600});
  // The "ä" takes two bytes in UTF-8, so the three characters kept are four bytes long.
  TypeFrame("äbcdef");
  EXPECT_EQ(field->text(), "äbc");
  field->SetText("xyzzy");
  EXPECT_EQ(field->text(), "xyz");
}

TEST_F(InputFieldTest, AReadOnlyFieldKeepsItsText) {
  // Set without notice, so any entry in the recorded values could only come from the typing or the
  // backspace.
  field->SetTextWithoutNotify("sending...");
  field->readOnly = true;
  Tap({800, 600});
  TypeFrame("x");
  pointer->PressBackspace();
  Frames(1);
  EXPECT_EQ(field->text(), "sending...");
  EXPECT_TRUE(values.empty());
}

}  // namespace
