/*
 * Chooses the settings file and reads single values out of it. Each read opens and parses the file
 * anew, so an edit takes effect at the next read. A missing file, broken JSON or an unsuitable
 * value gives the empty text or the caller's fallback, not an exception.
 */
#include "platform/online/online_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "platform/cloud/cloud_settings.h"

namespace platform {
namespace {

std::string& ChosenFile() {
  static std::string file;
  return file;
}

nlohmann::json ReadSettings(const std::string& path) {
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken JSON yields a discarded value. It is not an object, so callers
  // treat it like the null of a missing file.
  return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace

void OnlineSettings::SetFile(std::string path) {
  ChosenFile() = std::move(path);
}

std::string OnlineSettings::File() {
  if (!ChosenFile().empty()) return ChosenFile();
  return engine::Application::PersistentDataPath() + "/cloud.json";
}

void OnlineSettings::ResetStaticsForTesting() {
  ChosenFile().clear();
}

std::string OnlineSettings::ReadUrl(const std::string& settingsPath, const std::string& key) {
  const nlohmann::json settings = ReadSettings(settingsPath);
  if (!settings.is_object() || !settings.contains(key)) return "";
  if (!settings[key].is_string()) {
    engine::Debug::LogWarning(settingsPath + ": " + key + " is not a text; it is not used");
    return "";
  }
  const std::string url = settings[key].get<std::string>();
  if (url.rfind("https://", 0) != 0 &&
      !(url.rfind("http://", 0) == 0 && cloud::IsLoopbackUrl(url))) {
    engine::Debug::LogWarning(settingsPath + ": " + key +
                              " must be an https address (http only on this machine); "
                              "it is not used");
    return "";
  }
  return url;
}

long OnlineSettings::ReadMillis(const std::string& settingsPath, const std::string& key,
                                long fallback) {
  const nlohmann::json settings = ReadSettings(settingsPath);
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  // Only JSON integers count: "1500" in quotes and 1500.0 both give the fallback, as do zero and
  // negative numbers below.
  if (it == settings.end() || !it->is_number_integer()) return fallback;
  const long value = it->get<long>();
  return value > 0 ? value : fallback;
}

}  // namespace platform
