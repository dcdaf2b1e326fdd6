#pragma once

namespace app {

// Installs the desktop game service (profiles, achievements and leaderboards of this machine)
// with its configuration from the asset folder and the game's own pages for its views.
void InstallGameServices();
// Writes what the service still holds and removes it; before the data folder may change.
void RemoveGameServices();

}  // namespace app
