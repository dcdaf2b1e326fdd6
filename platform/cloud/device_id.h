#pragma once

#include <string>

namespace platform::cloud {

// This install's own identifier, under which the cloud keeps the save store until the player
// signs in to a game service: a random UUID made on first use and kept in the file "device-id"
// of the persistent data folder.
std::string DeviceId();
// Forgets the identifier read in this run, so that tests with another data folder read theirs.
void ResetDeviceIdForTesting();

}  // namespace platform::cloud
