#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/ingame_canvas.h"
#include "game/level/pause_menu.h"
#include "game/player/player.h"
#include "game/player/tutorial_input_manipulation.h"
#include "game/scenes/build_list.h"
#include "game/services/consent_panel.h"
#include "tests/support/game_fixture.h"
#include "tests/support/virtual_gamepad.h"

namespace {

using engine::SceneObject;

// The very first start of an install, with the real scenes: world 1 opens at level 1 under the
// consent dialog, and the player answers it with a click.
class FirstLaunchTest : public testing_support::GameTest {
 protected:
  FirstLaunchTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())) {
    input.SetScreenSize(1280, 720);
    engine->AddSystem(
        std::make_unique<engine::EventSystem>(std::make_unique<engine::InputPointerSource>()));
    engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::SceneManager::SetBuildList(game::BuildList());
  }

  game::GameManager* Manager() {
    SceneObject* object = SceneObject::Find("GameManager");
    return object ? object->GetComponent<game::GameManager>() : nullptr;
  }

  // A click in the middle of `object`, down in one frame and up in the next.
  void Click(const SceneObject& object) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    input.InjectPointerDown(at);
    Frames(1);
    input.InjectPointerUp(at);
    Frames(1);
  }

  void Back() {
    input.InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(engine::KeyCode::Escape);
    Frames(1);
  }

  engine::InputSystem& input;
};

TEST_F(FirstLaunchTest, LevelOneWaitsBehindTheConsentDialogAndItsTutorialShowsAfterwards) {
  engine::SceneManager::LoadScene(0);
  Frames(30);
  game::GameManager* manager = Manager();
  ASSERT_NE(manager, nullptr) << "the first launch opens world 1";
  ASSERT_TRUE(manager->player);
  ASSERT_TRUE(game::GDPRPanel::Waiting());
  const engine::Vector3 spawn = manager->player->transform().position();
  // Longer than the countdown and the run to the jump tutorial.
  Frames(8 * 60);
  EXPECT_EQ(manager->player->transform().position(), spawn) << "the run waits for the answer";
  std::vector<game::TutorialInputManipulation*> tutorials =
      manager->gameObject().GetComponentsInChildren<game::TutorialInputManipulation>(true);
  ASSERT_FALSE(tutorials.empty()) << "level 1 teaches the jump";
  game::TutorialInputManipulation& tutorial = *tutorials.front();
  EXPECT_EQ(tutorial.collisions, 0);

  SceneObject* accept = SceneObject::Find("ConsentPanel")->FindChild("Card/Accept");
  ASSERT_NE(accept, nullptr);
  Click(*accept);
  EXPECT_FALSE(game::GDPRPanel::Waiting());
  EXPECT_TRUE(game::Save::GetBool("GDPRConsent"));
  // The countdown, then the run into the tutorial, which stops the game and shows its panel.
  for (int i = 0; i < 20 * 60 && !(tutorial.waited && tutorial.infoPanel->activeSelf()); ++i)
    Frames(1);
  ASSERT_TRUE(tutorial.infoPanel->activeSelf()) << "the player meets the tutorial";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_NE(manager->player->transform().position(), spawn);
  EXPECT_FALSE(game::Save::GetBool(tutorial.tutorialName));
}

// The back key pauses a running level and resumes a paused one, but never reaches past the
// consent dialog to the level behind it.
TEST_F(FirstLaunchTest, TheBackKeyPausesAndResumesOnlyWhatIsOnTop) {
  engine::SceneManager::LoadScene(0);
  Frames(30);
  game::GameManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  game::PauseMenu& pause = *manager->ingameCanvas->pauseMenu;
  Back();
  EXPECT_TRUE(game::GDPRPanel::Waiting()) << "the dialog must be answered";
  EXPECT_FALSE(pause.ResumeButtonsCanvas->activeSelf());

  Click(*SceneObject::Find("ConsentPanel")->FindChild("Card/Accept"));
  for (int i = 0; i < 5 * 60 && !pause.PauseButtonCanvas->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(pause.PauseButtonCanvas->activeSelf()) << "the countdown released the run";
  Back();
  EXPECT_TRUE(pause.ResumeButtonsCanvas->activeSelf());
  EXPECT_FALSE(pause.PauseButtonCanvas->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Back();
  EXPECT_FALSE(pause.ResumeButtonsCanvas->activeSelf());
  EXPECT_TRUE(pause.PauseButtonCanvas->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The pause key and a gamepad's Start and East buttons each pause the running level and
// resume it, like the back key.
TEST_F(FirstLaunchTest, ThePauseKeyStartAndEastPauseAndResume) {
  testing_support::VirtualGamepad pad(input);
  engine::SceneManager::LoadScene(0);
  Frames(30);
  game::PauseMenu& pause = *Manager()->ingameCanvas->pauseMenu;
  Click(*SceneObject::Find("ConsentPanel")->FindChild("Card/Accept"));
  for (int i = 0; i < 5 * 60 && !pause.PauseButtonCanvas->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(pause.PauseButtonCanvas->activeSelf()) << "the countdown released the run";
  struct Way {
    const char* name;
    std::function<void(bool)> press;
  };
  std::vector<Way> ways = {
      {"P", [&](bool d) { d ? input.InjectRawKeyDown('p') : input.InjectRawKeyUp('p'); }}};
  if (pad.Plugged()) {
    ways.push_back({"Start", [&](bool d) { pad.Button(SDL_CONTROLLER_BUTTON_START, d); }});
    ways.push_back({"East", [&](bool d) { pad.Button(SDL_CONTROLLER_BUTTON_B, d); }});
  }
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    for (bool paused : {true, false}) {
      way.press(true);
      Frames(1);
      way.press(false);
      Frames(1);
      EXPECT_EQ(pause.ResumeButtonsCanvas->activeSelf(), paused);
      EXPECT_EQ(engine::Time::timeScale(), paused ? 0 : 1);
    }
  }
}

}  // namespace
