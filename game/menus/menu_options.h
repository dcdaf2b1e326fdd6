#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {

// The options page: vibration, the frame-rate display and the unlock of the second world.
class MenuOptions : public engine::Component {
 public:
  // Whether the frame-rate display is on, so it comes back after a restart.
  static constexpr const char* FrameRateShownKey = "FrameRateShown";
  engine::Ref<engine::Toggle> vibrationToggle;
  // Shows whether the frame-rate display is on; may be empty.
  engine::Ref<engine::Toggle> frameRateToggle;
  // The running frame-rate display, kept across menu visits; empty while it is off.
  static inline engine::Ref<engine::SceneObject> fpsDisplay;
  engine::Template fpsCounter;

  // Also remembers the choice.
  void triggerFpsCounter(bool b);
  // The vibration switch: the vibration controller keeps the choice and follows it at once.
  void SetVibration(bool b);
  void EnableWorld2();
  static void ResetStaticsForTesting() { fpsDisplay = nullptr; }

 protected:
  void Start() override;

 private:
  void ShowFpsCounter(bool b);
  void StartVibrationToggle();
};

}  // namespace game
