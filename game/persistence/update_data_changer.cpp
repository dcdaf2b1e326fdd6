/*
 * Runs a one-time clean-up of stored data whenever the version text in the save differs from the
 * running game's. The new version is recorded before the clean-up, so later starts of the same
 * version return at once.
 */
#include "game/persistence/update_data_changer.h"

#include <string>

#include "engine/core/application.h"
#include "game/core/helper.h"
#include "game/core/save.h"

namespace game {
namespace {

std::string CurrentVersionText() {
  return "version-" + engine::Application::Version();
}

}  // namespace

void UpdateDataChanger::CheckForNewVersion() {
  if (IsUpdated()) return;
  SetUpdated();
  UpdateData();
}

bool UpdateDataChanger::IsUpdated() const {
  // The whole text must match, so going from 1.2 to 1.2.0 counts as a new version.
  return Save::GetString(RegisteredVersionKey) == CurrentVersionText();
}

void UpdateDataChanger::SetUpdated() {
  Save::SetString(RegisteredVersionKey, CurrentVersionText());
}

void UpdateDataChanger::UpdateData() {
  // The stale "last notified" time of the we-miss-you notification (both halves of its long).
  Save::RemoveKey("Notification_We are missing You!_highBits");
  Save::RemoveKey("Notification_We are missing You!_lowBits");
}

void UpdateDataChanger::DoAfterReload(std::function<void()> a) {
  StartCoroutine(Helper::DoLaterRealtime(std::move(a), 2.0f));
}

}  // namespace game
