#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace platform {

// Texts the game's operators publish for installed games, by key. The values at hand are those
// of the last document that arrived, kept from one run to the next; a refresh asks for a newer
// one, and its end is announced on the main thread whether or not one came.
class RemoteSettingsService {
 public:
  virtual ~RemoteSettingsService() = default;

  // Asks for the latest document; a refresh already under way is not started twice.
  virtual void ForceRefresh() = 0;
  // Every key, in the document's order.
  virtual std::vector<std::string> GetKeys() const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;

  // After each refresh: (updated from the server, settings changed, the server's status code,
  // 0 when none answered).
  engine::Event<bool, bool, int> Completed;
};

// The installed remote-settings service: the desktop one unless a test or a port installs
// another.
class RemoteSettings {
 public:
  static RemoteSettingsService& Current();
  // Takes over `service`; nullptr brings back the desktop service, built on first use.
  static void Install(std::unique_ptr<RemoteSettingsService> service);
  // Drops the service and stops its fetch, if one is under way; answers on their way are lost.
  static void Remove();
};

}  // namespace platform
