#pragma once

#include <memory>

#include "platform/preferences/preferences_store.h"

namespace platform {

// The installed preferences store: the desktop one (prefs.json in the data folder, read on
// first use) unless a test or a port installs another.
class Preferences {
 public:
  static PreferencesStore& Current();
  // Takes over `store`; nullptr brings back the desktop store, built on first use.
  static void Install(std::unique_ptr<PreferencesStore> store);
  // Drops the store; the desktop one writes what it has not written yet.
  static void ResetForTesting();
};

}  // namespace platform
