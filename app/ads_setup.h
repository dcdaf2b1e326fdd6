#pragma once

namespace app {

// Installs the desktop's house advertisements for a launch of the game. Runs that start in a
// level (replays, the level checker, the solver) get none: nothing there may wait on an
// advertisement, and without a provider no placement is ever ready, so no revive offer or
// interstitial stands in their way.
void InstallAds();
void RemoveAds();

}  // namespace app
