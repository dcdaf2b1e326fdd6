#pragma once

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

// Apologises once for a maintenance to players who came from an older version: those whose
// preferences still hold that version's first-jump mark.
class SorryForTheMaintenancePopup : public engine::Component {
 public:
  engine::Template maintenancePopup;
  static constexpr const char* showKey = "ShowMaintenancePopup";
  // The older version wrote its mark under this spelling; it is read as it was written.
  static constexpr const char* markReadKey = "TutorialFistJump";
  static constexpr const char* markWrittenKey = "TutorialFirstJump";

 protected:
  void Awake() override;
};

}  // namespace game
