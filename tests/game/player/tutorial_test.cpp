/*
 * Takes a tutorial area through its whole life: the character enters, time freezes, a panel counts
 * down, a tap closes it, and that tap is then held for the character by a simulated touch until
 * the area ends. The fixture builds the area from map properties as a level would, and collects
 * reported completions in a list. Tests follow the same order of Place, Spawn, waiting for the
 * countdown and closing, then look at the time scale, the panel and the fake touch flags. Further
 * cases cover the stored flag, teleporting, destruction and presses on the interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save.h"
#include "game/elements/collectables/game_manager_lookup.h"
#include "game/level/goal.h"
#include "game/level/level_map.h"
#include "game/player/input_manipulation.h"
#include "game/player/tutorial_builder.h"
#include "game/player/tutorial_input_manipulation.h"
#include "platform/analytics/analytics_service.h"
#include "tests/game/elements/element_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::TutorialInputManipulation;

// Stands in for the analytics service and keeps the tutorial names in a list owned by the fixture;
// the other events are dropped.
struct Tutorials : platform::AnalyticsService {
  std::vector<std::string>* completed;
  explicit Tutorials(std::vector<std::string>* c) : completed(c) {}
  void CustomEvent(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelStart(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelComplete(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelFail(const std::string&, const platform::AnalyticsParameters&) override {}
  void TutorialComplete(const platform::AnalyticsParameters& p) override {
    // Takes the name from the value of the first parameter, whatever its key; std::get throws if
    // that value is not a string.
    completed->push_back(std::get<std::string>(p.at(0).second));
  }
};

class TutorialTest : public element_test::ElementTest {
 protected:
  TutorialTest() {
    input = &SceneObject::Create("Input").AddComponent<game::InputManipulation>();
    platform::Analytics::Install(std::make_unique<Tutorials>(&completed));
  }

  // A tutorial area as a level builds it from its map object, left edge at `left`.
  TutorialInputManipulation& Place(float left, bool useTimer = false, bool teleport = false,
                                   const std::string& name = "FirstJump") {
    game::MapObject source;
    // Two units wide and six high. With its centre at left + 1 and height 3, an area placed at 2
    // spans x 2 to 4 and y 0 to 6.
    source.size = {2, 6};
    // Adds a property and returns a reference to it for setting the value. Use the reference at
    // once, as the next call may move the items.
    auto set = [&](const char* key, game::PropertyType type) -> game::MapProperty& {
      game::MapProperty& p = source.properties.items.emplace_back();
      p.name = key;
      p.type = type;
      return p;
    };
    set("tutorialName", game::PropertyType::String).text = name;
    set("useTimer", game::PropertyType::Bool).flag = useTimer;
    set("teleportPlayer", game::PropertyType::Bool).flag = teleport;
    SceneObject& o = SceneObject::Create("Tutorial");
    o.transform.SetPosition(engine::Vector3{left + 1, 3, 0});
    // Kept inactive while it is built, so that the components wake up with their properties and
    // children already in place.
    o.SetActive(false);
    game::BuildTutorial(o, source);
    o.SetActive(true);
    area = &o;
    return *o.GetComponent<TutorialInputManipulation>();
  }

  // Runs until the character is inside and the panel is up, then out the countdown.
  void EnterAndWaitOut(TutorialInputManipulation& t) {
    // A failed ASSERT here leaves this helper but not the calling test, which then runs on.
    ASSERT_TRUE(StepUntil([&] { return t.collisions > 0; }));
    ASSERT_TRUE(StepUntil([&] { return t.waited; }, 100));
  }

  // Presses without letting go; the caller decides when the real finger lifts, since what the
  // character sees after that is the fake touch.
  void CloseWithATap() {
    Press();
    Step();
  }

  // Hides the pointer input of the same name in PlayerTest, which is why pointer events further
  // down are injected through PlayerTest::input.
  game::InputManipulation* input = nullptr;
  SceneObject* area = nullptr;
  std::vector<std::string> completed;
};

TEST_F(TutorialTest, FreezesShowsThePanelAndOnlyATapAfterTheCountdownClosesIt) {
  TutorialInputManipulation& t = Place(2);
  EXPECT_FALSE(t.infoPanel->activeSelf());
  Spawn();
  ASSERT_TRUE(StepUntil([&] { return t.collisions > 0; }));
  Step();
  // Steps still run at time scale 0, but the character does not move and the countdown must not
  // depend on game time.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(t.infoPanel->activeSelf());
  EXPECT_TRUE(input->waitingTutorial);
  const Vector2 frozenAt = Position();

  Step(10);
  // The bar shrinks from a scale of 100, so after ten steps it is under way but less than half
  // gone.
  EXPECT_LT(t.fillBar->transform().localScale().x, 100);
  EXPECT_GT(t.fillBar->transform().localScale().x, 50);
  Tap();  // during the countdown
  Step(2);
  EXPECT_TRUE(t.infoPanel->activeSelf());
  EXPECT_FALSE(t.waited);
  EXPECT_EQ(Position(), frozenAt);

  Release();
  ASSERT_TRUE(StepUntil([&] { return t.waited; }, 100));
  // The wait ends with the countdown, not with the panel: the bar is hidden and input is free
  // again while the panel stays up for the closing tap.
  EXPECT_FALSE(input->waitingTutorial);
  EXPECT_FALSE(t.fillBar->gameObject().parent()->activeSelf());
  EXPECT_TRUE(t.infoPanel->activeSelf());
  // Completion is reported on closing, so running out the countdown alone must leave the list
  // empty.
  EXPECT_TRUE(completed.empty());

  CloseWithATap();
  EXPECT_FALSE(t.infoPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(completed, (std::vector<std::string>{"FirstJump"}));
}

TEST_F(TutorialTest, TheClosingTapIsHeldUntilTheCharacterLeavesTheArea) {
  TutorialInputManipulation& t = Place(2);
  Spawn();
  EnterAndWaitOut(t);
  CloseWithATap();
  Release();
  Step();
  // The real finger is up by now, so the touch that remains is the simulated one.
  EXPECT_TRUE(input->fakeTouch);
  ASSERT_TRUE(StepUntil([&] { return Body().velocity().y > 1; }, 10));
  // Held: the rise is not cut short while the character is inside.
  for (int i = 0; i < 500 && area->activeSelf(); ++i) {
    // The game's button query reports the fake touch as held. The loop ends when the area switches
    // itself off, and its limit of 500 steps stops a stuck character from hanging the test.
    EXPECT_TRUE(input->GetMouseButton(0));
    Step();
  }
  EXPECT_FALSE(area->activeSelf());
  // Ending the fake touch passes through an up phase; a few steps later all three flags must be
  // clear.
  Step(3);
  EXPECT_FALSE(input->fakeDown || input->fakeTouch || input->fakeUp);
}

TEST_F(TutorialTest, WithATimerTheHeldTouchEndsOneGameSecondAfterClosing) {
  TutorialInputManipulation& t = Place(2, /*useTimer=*/true);
  Spawn();
  EnterAndWaitOut(t);
  CloseWithATap();
  Release();
  // 45 steps of 0.02 s are 0.9 s, just short of the timer's second; the six steps after that make
  // 1.02 s and go past it.
  Step(45);  // 0.9 s of game time
  EXPECT_TRUE(input->fakeTouch);
  EXPECT_TRUE(area->activeSelf());
  Step(6);
  EXPECT_FALSE(area->activeSelf());
  // Switching the area off while the character is still inside must also clear the contact count.
  EXPECT_EQ(t.collisions, 0);
  Step(3);
  EXPECT_FALSE(input->fakeTouch || input->fakeUp);
  // The timer and the area going inactive can both end the touch; the log line would show that it
  // happened twice.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "Fake touch ended twice"));
}

TEST_F(TutorialTest, AFinishedLevelStoresTheFlagAndTheNextLoadRemovesTheTutorial) {
  auto& goal = SceneObject::Create("Goal").AddComponent<game::Goal>();
  // Replaces the level lookup so that the tutorial finds this goal; without it there would be no
  // goal whose signal could store the flag.
  game::GameManagerLookup::find = [&] {
    return std::optional(game::GameManagerLookup::View{"W1R1L1", &goal});
  };
  Place(2);
  // Gives the tutorial a frame to start up before the goal is reached.
  Frames(1);
  EXPECT_FALSE(game::Save::GetBool("FirstJump"));
  goal.GoalReached.Invoke();
  EXPECT_TRUE(game::Save::GetBool("FirstJump"));

  // The second area has the same name, so it meets the flag just stored. A Ref turns false once
  // its object is gone, where a plain reference would dangle.
  engine::Ref<TutorialInputManipulation> again = &Place(8);
  Frames(1);
  EXPECT_FALSE(again);
}

TEST_F(TutorialTest, TeleportSetsACharacterInTheAirDownBeforeThePanel) {
  TutorialInputManipulation& t = Place(2, false, /*teleport=*/true);
  Spawn();
  // Puts the character in the middle of the area, four units up and still rising, so both height
  // and speed have to be corrected.
  player->transform().SetPosition(engine::Vector3{3, 4, 0});
  Body().SetVelocity({0, 3});
  ASSERT_TRUE(StepUntil([&] { return t.collisions > 0; }, 5));
  EXPECT_EQ(Body().velocity().y, 0);
  EXPECT_LT(Position().y, 1);
  EXPECT_GT(Position().y, 0);
}

TEST_F(TutorialTest, DestroyedWhileTheCharacterIsInsideItLetsTheTouchGo) {
  TutorialInputManipulation& t = Place(2);
  Spawn();
  EnterAndWaitOut(t);
  CloseWithATap();
  Release();
  Step();
  ASSERT_TRUE(input->fakeTouch);
  // The character never leaves the area here, so the touch has to be released by the teardown
  // itself, or it would stay held for good.
  SceneObject::Destroy(area);
  Step(3);
  EXPECT_FALSE(input->fakeTouch || input->fakeUp);
}

// An interface button over the lower-left corner of the screen, as the pause button or a dialog
// lies over a level.
class TutorialUnderInterfaceTest : public TutorialTest {
 protected:
  TutorialUnderInterfaceTest() {
    PlayerTest::input.SetScreenSize(2560, 1440);
    engine->AddSystem(
        std::make_unique<engine::EventSystem>(std::make_unique<engine::InputPointerSource>()));
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& rect = SceneObject::Create("Button", &canvas).AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {400, 400});
    rect.pivot = {0.5f, 0.5f};
    // Together with the centred pivot and the size of 400 this puts the button over 0 to 400 both
    // ways: a press at 100, 100 hits it and one at 1500, 900 does not.
    rect.anchoredPosition = {200, 200};
    rect.gameObject().AddComponent<engine::Image>();
  }
};

TEST_F(TutorialUnderInterfaceTest, APressOnTheInterfaceLeavesThePanelOpen) {
  TutorialInputManipulation& t = Place(2);
  Spawn();
  EnterAndWaitOut(t);
  PlayerTest::input.InjectPointerDown({100, 100});
  Step();
  PlayerTest::input.InjectPointerUp({100, 100});
  Step(2);
  EXPECT_TRUE(t.infoPanel->activeSelf()) << "the press was meant for the button";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(completed.empty());

  engine::Time::SetTimeScale(1);  // the pause menu's resume, behind the panel
  // One step is enough for the open panel to set the time scale back to 0.
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the level stays frozen while the panel is up";

  PlayerTest::input.InjectPointerDown({1500, 900});
  Step();
  EXPECT_FALSE(t.infoPanel->activeSelf()) << "a tap on the game itself closes it";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(completed, (std::vector<std::string>{"FirstJump"}));
}

}  // namespace
