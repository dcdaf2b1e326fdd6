/*
 * Checks that key choices reach the input system, are saved, and survive a restart of the game.
 * The first test works on the bindings directly, comparing the slots as kept by KeyBindings with
 * the keys the input system listens to. The second starts the whole game three times on one data
 * folder, so the saved choice is all that links one run to the next. Each start must end before
 * the next begins, because the game's statics are shared by the process.
 */
#include "game/core/key_bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/menus/menu_states.h"
#include "game/scenes/build_list.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::InputAction;
using engine::SceneObject;
using game::KeyBindings;

class KeyBindingsTest : public testing_support::GameTest {
 protected:
  // The base fixture's engine already exists at this point. It takes ownership of the input system
  // and hands back a reference, which is good for as long as the engine lives.
  KeyBindingsTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())) {}
  engine::InputSystem& input;
};

TEST_F(KeyBindingsTest, AKeyDoesOneThingAndResetBringsTheDefaultsBack) {
  // One code per slot, in slot order: Space is slot 0 and Up is slot 1.
  const std::vector<int> defaults{SDLK_SPACE, SDLK_UP};
  EXPECT_EQ(KeyBindings::Keys(InputAction::Finger), defaults);
  KeyBindings::Bind(InputAction::Finger, 0, 'j');
  // The input system follows Bind at once, with no frame in between.
  EXPECT_EQ(input.Binding(InputAction::Finger), (std::vector<int>{'j', SDLK_UP}));
  // Up moves to the pause key and leaves the finger's second slot empty.
  KeyBindings::Bind(InputAction::Pause, 0, SDLK_UP);
  // The two views differ on purpose: Keys keeps an emptied slot as 0 so the other slots hold their
  // position, while the input system gets only real keys.
  EXPECT_EQ(KeyBindings::Keys(InputAction::Finger), (std::vector<int>{'j', 0}));
  EXPECT_EQ(input.Binding(InputAction::Finger), (std::vector<int>{'j'}));
  EXPECT_EQ(input.Binding(InputAction::Pause), (std::vector<int>{SDLK_UP}));
  // Back has one slot, so index 3 is ignored and neither grows the list nor replaces Escape.
  KeyBindings::Bind(InputAction::Back, 3, 'x');  // no such slot
  EXPECT_EQ(KeyBindings::Keys(InputAction::Back), (std::vector<int>{SDLK_ESCAPE}));
  KeyBindings::ResetToDefaults();
  EXPECT_EQ(input.Binding(InputAction::Finger), defaults);
  EXPECT_EQ(input.Binding(InputAction::Pause), (std::vector<int>{SDLK_p}));
  // What is not a list of one code per slot is not a choice: the defaults stand.
  for (const char* stored : {"106", "106,x", "106,,1073741906", "-5,106", "106,1073741906,"}) {
    // Written straight to the save, past Bind. Finger has two slots, and the strings fail in turn
    // by having too few codes, a code that is not a number, an empty entry in the middle, a
    // negative code and a trailing comma.
    game::Save::SetString(KeyBindings::SaveKey(InputAction::Finger), stored);
    EXPECT_EQ(KeyBindings::Keys(InputAction::Finger), defaults) << stored;
  }
}

// One start of the game on a data folder that outlives it, quitting as the window does.
class Start {
 public:
  // Brings the game all the way to the open options page. The order matters: the data path comes
  // before anything reads the save, and the statics are reset before the new engine's systems are
  // installed.
  explicit Start(const std::filesystem::path& folder)
      : engine(std::make_unique<engine::Engine>()), driver(*engine) {
    engine::Application::SetPersistentDataPath(folder.string());
    game::ResetGameStatics();
    app::CommandLine commandLine;
    commandLine.headless = true;
    app::InstallEngineSystems(*engine, commandLine);
    input = engine->GetSystem<engine::InputSystem>();
    engine::SceneManager::SetBuildList(game::BuildList());
    // True only for the first start on a folder. Later starts find the key there and leave the
    // save as the previous run wrote it.
    if (!game::Save::HasKey("GDPRConsent")) {
      game::Save::SetBool("GDPRConsent", true);
      game::Save::SetInt("timesAppStarted", 2);
    }
    engine::SceneManager::LoadScene(0);
    driver.Step(60);
    // Needs the menu to be loaded, which the 60 steps after LoadScene allow for; the instance is
    // used without a check.
    game::MenuStates::instance->setState(game::MenuStates::MenuState::Settings);
    driver.Step(90);
  }
  ~Start() {
    // The quit message goes out while the engine and its objects still exist; the statics are
    // reset only after they are gone.
    engine->SendApplicationQuit();
    engine.reset();
    game::ResetGameStatics();
  }
  static SceneObject& Row(const std::string& name) {
    SceneObject* row = SceneObject::Find("SettingsPage")->FindChild("Card/List/Rows/" + name);
    // Names the missing row, where a null reference would end the test without saying which one.
    if (!row) throw std::runtime_error("no options row " + name);
    return *row;
  }
  static std::string Caption(const std::string& name) {
    return Row(name).FindChild("Caption")->GetComponent<engine::Text>()->text;
  }

  // Declared before the driver because the driver is built from it, and members are initialised in
  // declaration order.
  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
  // Owned by the engine, so it must not be used after the engine is reset.
  engine::InputSystem* input = nullptr;
};

TEST(KeyBindingsPageTest, AKeyChosenOnTheOptionsPageStaysOverARestart) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-keys-XXXXXX").string();
  // mkdtemp writes the final name over the X's in the buffer, so the folder path is taken from the
  // pattern only after this call.
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::filesystem::path folder = pattern;
  engine::LogCapture log;
  {
    // The block ends this run, quitting included, before the next one opens the same folder.
    Start start(folder);
    EXPECT_EQ(Start::Caption("JumpKey"), "Jump key: Space");
    EXPECT_EQ(Start::Caption("SecondJumpKey"), "Second jump key: Up");
    EXPECT_EQ(Start::Caption("PauseKey"), "Pause key: P");
    // The press puts the row into waiting, and the next key to go down becomes the binding. Down
    // and up each get a frame of their own so that both are seen.
    Start::Row("JumpKey").GetComponent<engine::Button>()->Press();
    start.driver.Step(1);
    EXPECT_EQ(Start::Caption("JumpKey"), "Jump key: press a key");
    start.input->InjectRawKeyDown(SDLK_LSHIFT);
    start.driver.Step(1);
    start.input->InjectRawKeyUp(SDLK_LSHIFT);
    start.driver.Step(1);
    EXPECT_EQ(Start::Caption("JumpKey"), "Jump key: Left Shift");
  }
  {
    Start start(folder);
    EXPECT_EQ(Start::Caption("JumpKey"), "Jump key: Left Shift");
    // The caption alone would only prove that the text was restored, so the key is also pressed to
    // see it act as the finger.
    start.input->InjectRawKeyDown(SDLK_LSHIFT);
    start.driver.Step(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0)) << "the chosen key is the finger";
    start.input->InjectRawKeyUp(SDLK_LSHIFT);
    start.driver.Step(1);
    Start::Row("ResetKeys").GetComponent<engine::Button>()->Press();
    start.driver.Step(1);
    EXPECT_EQ(Start::Caption("JumpKey"), "Jump key: Space");
  }
  {
    // A third run shows that the reset was saved as well and did not only change the second run.
    Start start(folder);
    EXPECT_EQ(start.input->Binding(InputAction::Finger),
              engine::InputSystem::DefaultBinding(InputAction::Finger));
  }
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
