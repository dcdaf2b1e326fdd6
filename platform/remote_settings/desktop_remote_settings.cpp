/*
 * Fetches a flat JSON document on a worker thread and serves its values as texts. The constructor
 * finds the address and loads the cached copy; ForceRefresh starts the thread, which queues its
 * answer for the main thread, where Arrived checks it, replaces the values and writes the cache.
 * The worker reads only the address, the timeouts and `cancel`, so the values need no lock.
 */
#include "platform/remote_settings/desktop_remote_settings.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "platform/cloud/http_client.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "platform/online/online_settings.h"

namespace platform {

using nlohmann::ordered_json;

// Collects into a local object and moves it to `out` only at the end, so one bad entry refuses the
// whole document. {"a": 1.50, "b": true} gives the texts "1.5" and "true"; a null, a list or a
// nested object is refused.
std::string ReadRemoteSettingsDocument(const std::string& body, ordered_json& out) {
  const ordered_json document = ordered_json::parse(body, nullptr, false);
  if (!document.is_object()) return "it is not a JSON object";
  ordered_json texts = ordered_json::object();
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      texts[key] = value;
    } else if (value.is_number() || value.is_boolean()) {
      texts[key] = value.dump();
    } else {
      return "the value of \"" + key + "\" is not a text";
    }
  }
  out = std::move(texts);
  return "";
}

DesktopRemoteSettings::DesktopRemoteSettings(std::string settingsPath) {
  if (settingsPath.empty()) settingsPath = OnlineSettings::File();
  url = OnlineSettings::ReadUrl(settingsPath, "remoteSettingsUrl");
  if (url.empty()) {
    engine::Debug::Log("Remote settings are off: no \"remoteSettingsUrl\" in " + settingsPath);
    return;
  }
  connectTimeoutMs = OnlineSettings::ReadMillis(settingsPath, "connectTimeoutMs", connectTimeoutMs);
  requestTimeoutMs = OnlineSettings::ReadMillis(settingsPath, "requestTimeoutMs", requestTimeoutMs);
  LoadCache();
}

// The flag keeps an answer already queued from reaching a destroyed object, and `cancel` is set
// before the join so that the request can be told to stop instead of being waited out.
DesktopRemoteSettings::~DesktopRemoteSettings() {
  alive->store(false);
  cancel = true;
  if (fetcher.joinable()) fetcher.join();
}

std::string DesktopRemoteSettings::CachePath() {
  return engine::Application::PersistentDataPath() + "/remote_settings.json";
}

void DesktopRemoteSettings::LoadCache() {
  std::error_code missing;
  if (!std::filesystem::exists(CachePath(), missing)) return;
  std::ifstream in(CachePath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const ordered_json cache = ordered_json::parse(text.str(), nullptr, false);
  // A cache of another address belongs to settings the operators no longer point at.
  if (!cache.is_object() || cache.value("url", "") != url) return;
  ordered_json texts;
  // The key is checked first because reading an absent one from a const object is undefined. The
  // cached settings then pass the same check as a fetched document, so `values` holds nothing but
  // strings and GetString can convert without looking at the type.
  if (!cache.contains("settings") ||
      !ReadRemoteSettingsDocument(cache["settings"].dump(), texts).empty()) {
    engine::Debug::LogWarning(CachePath() + " cannot be read; it is not used");
    return;
  }
  values = std::move(texts);
  fetchedAt = cache.value("fetchedAt", "");
}

void DesktopRemoteSettings::ForceRefresh() {
  if (url.empty() || fetching) return;
  if (fetcher.joinable()) fetcher.join();  // the last one has ended: its answer came
  fetching = true;
  // The lambda holds its own share of the flag, which therefore outlives this object; the queued
  // call looks at it before touching any member.
  fetcher = std::thread([this, alive = alive] {
    cloud::HttpResponse answer =
        cloud::HttpGet(url, {{"Accept", "application/json"}}, connectTimeoutMs, requestTimeoutMs,
                       cancel, kMaxDocumentBytes);
    MainThreadDispatcher::Instance().Enqueue([this, alive, answer = std::move(answer)] {
      if (alive->load()) Arrived(answer.status, answer.body, answer.error);
    });
  });
}

void DesktopRemoteSettings::Arrived(long status, const std::string& body,
                                    const std::string& error) {
  // Cleared before Completed is invoked, so a listener may call ForceRefresh at once.
  fetching = false;
  const int code = static_cast<int>(status);
  auto keep = [&](const std::string& why) {
    engine::Debug::LogWarning(
        "Remote settings from " + url + " not taken (" + why + "); " +
        (fetchedAt.empty() ? "none are at hand" : "those of " + fetchedAt + " stay"));
    Completed.Invoke(false, false, code);
  };
  if (!error.empty()) return keep(error);
  if (status < 200 || status >= 300) return keep("status " + std::to_string(status));
  ordered_json texts;
  if (const std::string problem = ReadRemoteSettingsDocument(body, texts); !problem.empty()) {
    return keep("the document is refused: " + problem);
  }
  // Compared before the move replaces the old values. The order of keys counts, so the same texts
  // rearranged are reported as changed.
  const bool changed = texts != values;
  values = std::move(texts);
  fetchedAt = engine::AtomicFile::UtcStamp();
  const ordered_json cache = {{"url", url}, {"fetchedAt", fetchedAt}, {"settings", values}};
  // A failed write is only logged: the new values are already in use, and the refresh is still
  // announced as updated.
  try {
    engine::AtomicFile::WriteAtomically(CachePath(), cache.dump(2));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("The remote settings could not be kept in " + CachePath() + ": " +
                              e.what());
  }
  Completed.Invoke(true, changed, code);
}

std::vector<std::string> DesktopRemoteSettings::GetKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values.items()) keys.push_back(key);
  return keys;
}

std::string DesktopRemoteSettings::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->get<std::string>();
}

}  // namespace platform
