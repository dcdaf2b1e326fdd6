#pragma once

#include <memory>

#include "platform/cloud/cloud_service.h"

namespace app {

// Installs the desktop game service (profiles, achievements and leaderboards of this machine)
// with its configuration from the asset folder and the game's own pages for its views.
void InstallGameServices();
// Keeps the installed service's leaderboards in `cloud`, shared by every machine that plays
// against it; nullptr puts this machine's own boards back.
void UseOnlineLeaderboards(std::shared_ptr<platform::cloud::CloudService> cloud);
// Writes what the service still holds and removes it; before the data folder may change.
void RemoveGameServices();

}  // namespace app
