/*
 * Checks components that react to an event, such as being enabled, a toggle changing or a delay
 * running out, by counting calls or looking at the objects they change. Handlers are attached
 * before the trigger, since an activation can fire them straight away. Destruction and some
 * reactions need a frame to take effect, so those tests step the fixture before looking. Waits are
 * bracketed from both sides, with one check shortly before the due time and one after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/menus/components/delayed_event.h"
#include "game/menus/components/destroy_helper.h"
#include "game/menus/components/enable_trigger.h"
#include "game/menus/components/late_enable_trigger.h"
#include "game/menus/components/quillora_enable_trigger.h"
#include "game/menus/components/reset_input_field.h"
#include "game/menus/components/set_to_child_index.h"
#include "game/menus/components/toggle_event.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class TriggerComponentsTest : public testing_support::GameTest {
 protected:
  // Built inactive so the fields are set before Awake, as a scene builder does.
  SceneObject& MakeInactive(const char* name, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.SetActive(false);
    return object;
  }
};

TEST_F(TriggerComponentsTest, LateEnableTriggerRunsOnceOnFirstActivationThenOnEveryEnabling) {
  SceneObject& object = MakeInactive("Page");
  int calls = 0;
  object.AddComponent<game::LateEnableTrigger>().onLateEnable += [&] { ++calls; };
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(calls, 1);
  // Switching off and on with no frame between still counts as one new enabling, so the total goes
  // from 1 to 2.
  object.SetActive(false);
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(TriggerComponentsTest, EnableTriggersLogBeforeInvoking) {
  // The capture has to exist before the activation, because the handlers read from it while they
  // run.
  engine::LogCapture capture;
  SceneObject& parent = MakeInactive("Parent");
  SceneObject& child = SceneObject::Create("Child", &parent);
  std::vector<std::string> seen;
  // Each handler stores the newest log line at the moment it is called, which proves that the line
  // was written before the event and not after it. The check for an empty log keeps back() from
  // being called on an empty list.
  child.AddComponent<game::EnableTrigger>().onEnable +=
      [&] { seen.push_back(capture.Lines().empty() ? "" : capture.Lines().back().text); };
  child.AddComponent<Quillora::EnableTrigger>().onEnable +=
      [&] { seen.push_back(capture.Lines().back().text); };
  // The child is active itself but sits under an inactive parent, so enabling the parent is what
  // fires both triggers.
  parent.SetActive(true);
  // Stops the test here if a handler did not run, since the next lines index into the list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Active: True : True");
  EXPECT_EQ(seen[1], "invoke");
  EXPECT_EQ(capture.Count(engine::LogLevel::Log, "Invoke"), 1);
}

TEST_F(TriggerComponentsTest, ToggleEventSplitsValuesAndLetsGoOfTheToggleWhenDestroyed) {
  auto& toggle = SceneObject::Create("Toggle").AddComponent<engine::Toggle>();
  SceneObject& object = MakeInactive("Listener");
  auto& event = object.AddComponent<game::ToggleEvent>();
  event.toggle = &toggle;
  int on = 0, off = 0;
  event.onSetTrue += [&] { ++on; };
  event.onSetFalse += [&] { ++off; };
  object.SetActive(true);
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  // One change each way gives one call each, so activating the listener added no call of its own.
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
  SceneObject::Destroy(&object);
  // Destruction is finished by the frame, and the toggle outlives its listener. The subscription
  // must be gone by then, or the next change would call into a dead object.
  Frames(1);
  toggle.SetIsOn(false);  // must not reach the destroyed listener
  EXPECT_TRUE(toggle.onValueChanged.Empty());
}

TEST_F(TriggerComponentsTest, DelayedEventCountsTheClockItIsTold) {
  struct Case {
    bool realtime;
    int expected;  // calls after 3 s with the game paused
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    auto& delayed = SceneObject::Create("Delayed").AddComponent<game::DelayedEvent>();
    delayed.realtime = c.realtime;
    int calls = 0;
    delayed.OnDelayFinished += [&] { ++calls; };
    // Time stops before Trigger, so the whole delay is spent paused. Only the realtime case may
    // finish during these 3 s.
    engine::Time::SetTimeScale(0);
    delayed.Trigger();
    driver.RunSeconds(1.9);
    EXPECT_EQ(calls, 0);
    driver.RunSeconds(1.1);
    EXPECT_EQ(calls, c.expected) << "realtime " << c.realtime;
    engine::Time::SetTimeScale(1);
    // The scaled case has counted nothing so far and needs its full delay now. With the check at
    // 1.9 s, this places the delay between 1.9 and 2.1 s. For the realtime case it shows that the
    // event does not come twice.
    driver.RunSeconds(2.1);
    EXPECT_EQ(calls, 1) << "realtime " << c.realtime;
    // The handler holds a reference to this round's counter, so the object goes before the next
    // round starts.
    SceneObject::Destroy(&delayed.gameObject());
  }
}

TEST_F(TriggerComponentsTest, DestroyHelperWaitsItsSecondsOrDestroysAtTheEndOfTheFrame) {
  auto& later = SceneObject::Create("Later").AddComponent<game::DestroyHelper>();
  // The reference turns false once its object is destroyed, where a plain pointer would dangle.
  engine::Ref<SceneObject> laterObject = &later.gameObject();
  later.DestroyLater();
  // Still there at 0.9 s and gone by 1.1 s, so the wait is about one second.
  driver.RunSeconds(0.9);
  EXPECT_TRUE(laterObject);
  driver.RunSeconds(0.2);
  EXPECT_FALSE(laterObject);

  auto& now = SceneObject::Create("Now").AddComponent<game::DestroyHelper>();
  engine::Ref<SceneObject> nowObject = &now.gameObject();
  now.DestroyNow();
  Frames(1);
  EXPECT_FALSE(nowObject);
}

TEST_F(TriggerComponentsTest, ResetInputFieldClearsOnlyExactPhrases) {
  struct Case {
    const char* text;
    const char* after;
  };
  auto& field = SceneObject::Create("Field").AddComponent<engine::InputField>();
  auto& reset = SceneObject::Create("Reset").AddComponent<game::ResetInputField>();
  reset.inputField = &field;
  reset.phrasesToClear = {"Enter name", "Name"};
  // Besides the two exact matches, the cases cover a phrase with more text after it, a different
  // letter case and a longer word that begins with a phrase. All three must stay as typed.
  for (const Case& c :
       {Case{"Enter name", ""}, Case{"Name", ""}, Case{"Enter name here", "Enter name here"},
        Case{"name", "name"}, Case{"Nameless", "Nameless"}}) {
    field.SetText(c.text);
    reset.ClearIfPhrase();
    EXPECT_EQ(field.text(), c.after) << c.text;
  }
}

TEST_F(TriggerComponentsTest, SetToChildIndexMovesItsObjectAndKeepsTheOthersInOrder) {
  SceneObject& parent = MakeInactive("Parent");
  // Created first, so it starts at index 0. Taking it out leaves A B C, and putting it back at
  // index 2 gives A B Mover C.
  SceneObject& mover = SceneObject::Create("Mover", &parent);
  SceneObject::Create("A", &parent);
  SceneObject::Create("B", &parent);
  SceneObject::Create("C", &parent);
  mover.AddComponent<game::SetToChildIndex>().childIndexToSet = 2;
  // A position other than zero, so that a move which reset the transform would show.
  mover.transform.SetLocalPosition({3, 4, 0});
  parent.SetActive(true);
  Frames(1);
  std::string order;
  for (std::size_t i = 0; i < parent.childCount(); ++i) order += parent.GetChild(i).name + " ";
  EXPECT_EQ(order, "A B Mover C ");
  EXPECT_EQ(mover.transform.localPosition(), (engine::Vector3{3, 4, 0}));
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    EXPECT_TRUE(parent.GetChild(i).activeInHierarchy());
  }
}

}  // namespace
