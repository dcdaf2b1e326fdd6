/*
 * Exercises the popup that shows a heading and a text, the component that asks for it, and the
 * button that opens an info canvas. Requests reach the popup through its static instance, so the
 * first popup made takes the messages, and a scene without one gets a warning. Tests that depend
 * on waking or on destruction step a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/info_button_script.h"
#include "game/menus/popup_window.h"
#include "game/menus/window_popper.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class PopupWindowTest : public testing_support::GameTest {
 protected:
  // The canvas is a child rather than the popup's own object, so hiding it leaves the object with
  // the component active. It starts out active, which lets a test see the popup hide it.
  game::PopupWindow& MakePopup(const std::string& name) {
    SceneObject& object = SceneObject::Create(name);
    auto& popup = object.AddComponent<game::PopupWindow>();
    SceneObject& shown = SceneObject::Create("Canvas", &object);
    popup.canvas = shown;
    popup.headingText = shown.AddComponent<engine::Text>();
    popup.descriptionText = SceneObject::Create("Body", &shown).AddComponent<engine::Text>();
    return popup;
  }
};

TEST_F(PopupWindowTest, SecondPopupLogsAndHidesWhileTheFirstShowsEveryMessage) {
  game::PopupWindow& first = MakePopup("Popup");
  game::PopupWindow& second = MakePopup("Popup2");
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "instance does already exist: PopupWindow"));
  // The first popup made keeps the instance, so the order of the two MakePopup calls decides which
  // one answers the popper below.
  EXPECT_EQ(game::PopupWindow::instance.get(), &first);
  EXPECT_FALSE(first.canvas->activeSelf());
  EXPECT_FALSE(second.canvas->activeSelf());
  SceneObject& info = SceneObject::Create("Info");
  auto& popper = info.AddComponent<game::WindowPopper>();
  popper.heading = "Hard mode";
  popper.description = "Every level against the clock.";
  popper.PopWindow();
  EXPECT_TRUE(first.canvas->activeSelf());
  EXPECT_FALSE(second.canvas->activeSelf());
  EXPECT_EQ(first.headingText->text, "Hard mode");
  EXPECT_EQ(first.descriptionText->text, "Every level against the clock.");
  first.Close();
  EXPECT_FALSE(first.canvas->activeSelf());
}

TEST_F(PopupWindowTest, WithoutAPopupAnInfoButtonOnlyWarns) {
  SceneObject& info = SceneObject::Create("Info");
  auto& popper = info.AddComponent<game::WindowPopper>();
  popper.heading = "Races";
  popper.PopWindow();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning,
                   "No PopupWindow to show \"Races\": the scene needs one for its info buttons"));
}

// The info canvas opens and closes as often as the player likes, one copy at a time.
TEST_F(PopupWindowTest, InfoCanvasOpensAgainAfterItWasClosed) {
  int built = 0;
  SceneObject& button = SceneObject::Create("InfoButton");
  auto& info = button.AddComponent<game::InfoButtonScript>();
  info.infoCanvas = engine::Template("Help", [&](SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    ++built;
  });
  for (int round = 0; round < 2; ++round) {
    info.SpawnCanvas();
    info.SpawnCanvas();
    ASSERT_NE(info.shownCanvas(), nullptr);
    EXPECT_TRUE(info.shownCanvas()->activeInHierarchy());
    // Taken before the despawn, so that after one frame it can tell that the copy itself is gone
    // and not merely forgotten by the button.
    engine::Ref<SceneObject> shown(info.shownCanvas());
    info.DespawnCanvas();
    Frames(1);
    EXPECT_FALSE(shown);
  }
  // Four spawns in two rounds build two copies, because the second call of each round finds one
  // already open.
  EXPECT_EQ(built, 2);
}

}  // namespace
