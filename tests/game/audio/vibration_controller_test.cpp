/*
 * Checks which haptic each game moment plays, and that the off switch holds across controllers.
 * The fixture installs a recording service in place of the platform one, so a moment passed to the
 * vibration hooks ends up as an entry in a shared vector. A controller has to be made before
 * moments are fired, and the tests then compare the recorded kinds, the saved flag or the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/debug.h"
#include "game/audio/feedback_hooks.h"
#include "game/audio/vibration_controller.h"
#include "game/core/save.h"
#include "platform/haptics/haptics_service.h"
#include "tests/game/audio/audio_game_test.h"

namespace {

using platform::HapticKind;

class RecordingHaptics : public platform::HapticsService {
 public:
  explicit RecordingHaptics(std::vector<HapticKind>& into) : played(into) {}
  void Initialise() override {}
  void Play(HapticKind kind) override { played.push_back(kind); }

 private:
  std::vector<HapticKind>& played;
};

class VibrationTest : public audio_game_test::AudioGameTest {
 protected:
  // The recorder keeps a reference to this member vector, which is already constructed when the
  // constructor body runs.
  VibrationTest() { platform::Haptics::Install(std::make_unique<RecordingHaptics>(played)); }

  game::VibrationController& Controller(const std::string& name = "Vibration") {
    return Make<game::VibrationController>(name, [](auto&) {});
  }
  void AllMoments() {
    for (const char* moment : {"Button", "Jump", "Spawn", "Goal", "Death"}) {
      game::VibrationHooks::Vibrate(moment);
    }
  }

  std::vector<HapticKind> played;
};

TEST_F(VibrationTest, FreshInstallVibratesEachMomentWithItsKind) {
  Controller();
  AllMoments();
  // Order matters here: the list matches AllMoments by position, so Button gives Selection and
  // Death gives Warning.
  EXPECT_EQ(played, (std::vector<HapticKind>{HapticKind::Selection, HapticKind::LightImpact,
                                             HapticKind::MediumImpact, HapticKind::Success,
                                             HapticKind::Warning}));
}

// Switched off, nothing vibrates, and a controller made later (a restart) remembers it.
TEST_F(VibrationTest, SwitchedOffStaysOffAcrossARestart) {
  game::VibrationController& first = Controller();
  first.SetVibrationAllowed(false);
  AllMoments();
  // The saved flag is inverted: allowed set to false is stored as vibrationDisabled true.
  EXPECT_TRUE(game::Save::GetBool("vibrationDisabled"));
  engine::SceneObject::Destroy(&first.gameObject());
  Frames(1);
  game::VibrationController& second = Controller();
  EXPECT_FALSE(second.GetVibrationAllowed());
  AllMoments();
  EXPECT_TRUE(played.empty());
}

TEST_F(VibrationTest, SecondControllerWarnsAndTheFirstStaysTheInstance) {
  game::VibrationController& first = Controller();
  // Cleared so that the warning found below can only come from making the second controller.
  log.Clear();
  Controller("Other");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Two Singletons running"));
  EXPECT_EQ(game::VibrationController::instance.get(), &first);
}

}  // namespace
