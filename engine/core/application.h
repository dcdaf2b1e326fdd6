#pragma once

#include <string>

namespace engine {

// Process-wide facts about the running application that services need before any scene exists.
class Application {
 public:
  // The folder for persistent data (save file, preferences). Set from --data-dir, otherwise the
  // user's data folder ($XDG_DATA_HOME/pebbletreks or ~/.local/share/pebbletreks). Created on
  // first read.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The version text of the build, e.g. "0.1.0".
  static std::string Version();
  static void SetVersionForTesting(std::string version);

  static bool IsHeadless();
  static void SetHeadless(bool headless);
};

}  // namespace engine
