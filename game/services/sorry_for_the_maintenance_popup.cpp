/*
 * Decides on waking whether the maintenance popup is due, and records that it was shown before
 * creating it.
 */
#include "game/services/sorry_for_the_maintenance_popup.h"

#include <exception>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "platform/preferences/preferences.h"

namespace game {

void SorryForTheMaintenancePopup::Awake() {
  platform::PreferencesStore& preferences = platform::Preferences::Current();
  // A missing mark reads as 0 and ends here; a missing show flag reads as true and lets the popup
  // through.
  if (preferences.GetInt(markReadKey, 0) != 1 || !Save::GetBool(showKey, true)) return;
  Save::SetBool(showKey, false);
  preferences.SetInt(markWrittenKey, 0);
  try {
    preferences.Flush();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Preferences could not be written: ") + e.what());
  }
  if (maintenancePopup) maintenancePopup.Instantiate(&gameObject());
}

}  // namespace game
