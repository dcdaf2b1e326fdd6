#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/level/play_mode.h"

namespace engine {
class Animator;
}

namespace game {

// The in-level switch between easy and hard. Choosing the other mode fires onModeChange, which
// the level play manager answers with a rebuild and a new attempt.
class PlayModeToggle : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> automaticSwitchAnimator;
  engine::Event<> onModeChange;
  std::optional<PlayMode> selectedMode;

  // Shown exactly when hard mode is unlocked, no race runs and the level was cleared.
  void CheckActive(bool levelClearedInEasy);
  void SetToEasy();
  void SetToHard();
  // For a never-cleared level while the switch stands on hard: back to easy without a restart,
  // with a notice, then the switch hides.
  void SetToEasyAutomatic();

 protected:
  void OnEnable() override;

 private:
  void Select(PlayMode mode, const char* logText);
  void ShowMode(PlayMode mode);
};

}  // namespace game
