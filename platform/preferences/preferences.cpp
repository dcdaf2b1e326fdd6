/*
 * Holds the one preferences store of the process and builds the desktop store when none is
 * installed.
 */
#include "platform/preferences/preferences.h"

#include "platform/preferences/desktop_preferences_store.h"

namespace platform {
namespace {

std::unique_ptr<PreferencesStore>& Installed() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

}  // namespace

PreferencesStore& Preferences::Current() {
  if (!Installed()) Installed() = std::make_unique<DesktopPreferencesStore>();
  return *Installed();
}

void Preferences::Install(std::unique_ptr<PreferencesStore> store) {
  // The previous store is destroyed here, so references obtained earlier from Current must not be
  // used afterwards.
  Installed() = std::move(store);
}

void Preferences::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
