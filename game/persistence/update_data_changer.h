#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

// Repairs stored data once per new version of the game. The scene calls CheckForNewVersion at
// start-up, in the first scene, before the notifications are scheduled.
class UpdateDataChanger : public engine::Component {
 public:
  // Save key holding "version-" + the version text that last ran the check.
  static constexpr const char* RegisteredVersionKey = "RegisteredVersion";

  // On a version change (a fresh install, an update or a downgrade) records the current version
  // and runs the repair steps.
  void CheckForNewVersion();

  // The steps of CheckForNewVersion, public for tests.
  bool IsUpdated() const;
  void SetUpdated();
  void UpdateData();
  // Calls `a` 2 s of real time later (while this component stays enabled). Unused by the game.
  void DoAfterReload(std::function<void()> a);
};

}  // namespace game
