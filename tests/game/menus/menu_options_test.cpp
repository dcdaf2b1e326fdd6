#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/toggle.h"
#include "game/audio/feedback_hooks.h"
#include "game/audio/vibration_controller.h"
#include "game/core/save.h"
#include "game/level/loading_scene.h"
#include "game/menus/menu_options.h"
#include "platform/haptics/haptics_service.h"
#include "tests/support/launch_fixture.h"

namespace {

class CountingHaptics : public platform::HapticsService {
 public:
  // Counts into the test's own variable, because the service itself is handed over to
  // platform::Haptics. The variable must outlive any later Play.
  explicit CountingHaptics(int& into) : played(into) {}
  void Initialise() override {}
  void Play(platform::HapticKind) override { ++played; }

 private:
  int& played;
};

class MenuOptionsTest : public testing_support::LaunchTest {
 protected:
  // Installed in the constructor, ahead of the launch, so vibrations during start-up are counted
  // as well.
  MenuOptionsTest() { platform::Haptics::Install(std::make_unique<CountingHaptics>(played)); }
  engine::Toggle& VibrationSwitch() {
    auto* options = OneInScene<game::MenuOptions>(game::LoadingScene::MenuScene);
    EXPECT_TRUE(options && options->vibrationToggle);
    return *options->vibrationToggle;
  }
  int played = 0;
};

// The switch acts at once, and the choice is kept for the next start.
TEST_F(MenuOptionsTest, VibrationSwitchTakesEffectAtOnce) {
  LaunchToMenu();
  engine::Toggle& vibration = VibrationSwitch();
  EXPECT_TRUE(vibration.isOn());
  vibration.SetIsOn(false);
  game::VibrationHooks::Vibrate("Button");
  EXPECT_EQ(played, 0) << "vibration goes on until a restart";
  EXPECT_TRUE(game::Save::GetBool("vibrationDisabled"));
  vibration.SetIsOn(true);
  game::VibrationHooks::Vibrate("Button");
  // Exactly one play, from the Vibrate call; flipping the switch back on adds none.
  EXPECT_EQ(played, 1);
  EXPECT_FALSE(game::Save::GetBool("vibrationDisabled"));
}

// The page shows what the controller follows, even where the two could disagree.
TEST_F(MenuOptionsTest, VibrationSwitchShowsTheController) {
  // Saved before the launch, so the controller and the page both have to pick it up while
  // starting.
  game::Save::SetBool("vibrationDisabled", true);
  LaunchToMenu();
  EXPECT_FALSE(VibrationSwitch().isOn());
  ASSERT_TRUE(game::VibrationController::instance);
  EXPECT_FALSE(game::VibrationController::instance->GetVibrationAllowed());
}

}  // namespace

namespace {

using MenuOptionsAloneTest = testing_support::GameTest;

// Without a vibration controller the switch still keeps the choice, and says once what is
// missing.
TEST_F(MenuOptionsAloneTest, SwitchWithoutAControllerWarnsOnce) {
  auto& options = engine::SceneObject::Create("Options").AddComponent<game::MenuOptions>();
  options.SetVibration(false);
  options.SetVibration(true);
  // The third call makes off the last choice, so the save must end up true, and it gives the
  // warning another chance to repeat.
  options.SetVibration(false);
  EXPECT_TRUE(game::Save::GetBool("vibrationDisabled"));
  // Stops here on any other count, since the next line reads the last log entry as that one
  // warning.
  ASSERT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Lines().back().text.starts_with("VibrationController is missing"));
}

}  // namespace
