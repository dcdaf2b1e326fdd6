#pragma once

#include <string>

namespace platform {

// The operators' settings file, shared by every online service: the cloud save, remote
// settings and feedback reports all read their addresses from it.
class OnlineSettings {
 public:
  // `--cloud FILE`; empty: cloud.json in the data folder.
  static void SetFile(std::string path);
  static std::string File();
  static void ResetStaticsForTesting();

  // The address under `key` in `settingsPath`, or empty when the file or the key is missing.
  // Only https addresses are taken (plain http to this machine only): what travels to the
  // operators never crosses a network in the clear. Anything else is logged and left empty.
  static std::string ReadUrl(const std::string& settingsPath, const std::string& key);
  // A positive whole number of milliseconds under `key`, else `fallback`.
  static long ReadMillis(const std::string& settingsPath, const std::string& key, long fallback);
};

}  // namespace platform
