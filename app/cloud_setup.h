#pragma once

#include <string>

namespace app {

// Points the cloud save at the account the settings name: `settingsFile` (from --cloud), or
// cloud.json in the data folder. Without settings the game plays offline, sends nothing and says
// so in one log line; a settings file that cannot be used is logged as an error, and the game
// plays offline too.
void InstallCloud(const std::string& settingsFile);
// Stops the cloud's worker before the engine goes; answers still on their way are dropped.
void RemoveCloud();

}  // namespace app
