#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/remote_settings/remote_settings_service.h"

namespace platform {

// The texts of a settings document in its own order, into `out`; or, leaving `out` alone, a
// message saying why the document cannot be used. Numbers and switches are taken as their text;
// anything nested is not a setting.
std::string ReadRemoteSettingsDocument(const std::string& body, nlohmann::ordered_json& out);

// Remote settings from one flat JSON document of texts ({"News1": "...", "Event1": "a~b~90"}),
// fetched over HTTPS from "remoteSettingsUrl" of the online settings file. The last document
// that arrived is kept in <data folder>/remote_settings.json with the time it came, so a start
// without a network still has it. Without an address nothing is fetched and no values exist.
// The fetch runs on a thread of its own and its end reaches the main thread through the
// dispatcher: a server that never answers holds up nothing but itself.
class DesktopRemoteSettings : public RemoteSettingsService {
 public:
  // A document larger than this is refused: settings texts are short, and a server sending
  // more is not the one the operators meant.
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;

  // Without a settings path: the online settings file (--cloud FILE, or cloud.json).
  explicit DesktopRemoteSettings(std::string settingsPath = "");
  ~DesktopRemoteSettings() override;
  DesktopRemoteSettings(const DesktopRemoteSettings&) = delete;
  DesktopRemoteSettings& operator=(const DesktopRemoteSettings&) = delete;

  void ForceRefresh() override;
  std::vector<std::string> GetKeys() const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;

  // "20261226T011500Z": when the values at hand arrived; empty when none have.
  const std::string& FetchedAt() const { return fetchedAt; }
  static std::string CachePath();

 private:
  void Arrived(long status, const std::string& body, const std::string& error);
  void LoadCache();

  std::string url;
  long connectTimeoutMs = 5000;
  long requestTimeoutMs = 15000;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  std::string fetchedAt;
  bool fetching = false;
  std::thread fetcher;
  std::atomic<bool> cancel{false};
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace platform
