#include "platform/preferences/desktop_preferences_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/debug.h"

namespace platform {
namespace {

using Json = nlohmann::json;

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

// Temporary file in the same folder, fsync, rename over the target, fsync the folder.
void WriteAtomically(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "could not create " + temporary);
  int error = 0;
  for (std::size_t written = 0; written < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n >= 0) {
      written += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw std::system_error(error, std::generic_category(), "could not write " + path);
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

DesktopPreferencesStore::DesktopPreferencesStore()
    : DesktopPreferencesStore(engine::Application::PersistentDataPath() + "/prefs.json") {}

DesktopPreferencesStore::DesktopPreferencesStore(std::string filePath) : path(std::move(filePath)) {
  Load();
}

DesktopPreferencesStore::~DesktopPreferencesStore() {
  if (!dirty) return;
  try {
    Flush();
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Preferences could not be written on close: ") +
                            error.what());
  }
}

void DesktopPreferencesStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::system_error(errno, std::generic_category(), "could not open the file");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    file.close();
    const Json root = Json::parse(text);
    if (!root.is_object()) throw std::invalid_argument("the file does not hold a JSON object");
    const Json ints = root.value("ints", Json::object());
    for (const auto& [key, value] : ints.items()) {
      values[key] = value.get<int>();
    }
    const Json floats = root.value("floats", Json::object());
    for (const auto& [key, value] : floats.items()) {
      // NaN and the infinities are written as null by the JSON writer; they read back as NaN.
      values[key] = value.is_null() ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(value.get<double>());
    }
    const Json strings = root.value("strings", Json::object());
    for (const auto& [key, value] : strings.items()) {
      values[key] = value.get<std::string>();
    }
  } catch (const std::exception& error) {
    values.clear();
    const std::string aside = path + ".unreadable-" + UtcStamp();
    std::filesystem::rename(path, aside, ec);
    engine::Debug::LogError("The preferences file " + path + " cannot be read (" + error.what() +
                            (ec ? "); it could not be moved aside" : "); it was kept as " + aside) +
                            " and the preferences start empty.");
  }
}

template <class T>
T DesktopPreferencesStore::Get(const std::string& key, T defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* held = std::get_if<T>(&it->second);
  return held ? *held : defaultValue;
}

void DesktopPreferencesStore::SetInt(const std::string& key, int value) {
  values[key] = value;
  dirty = true;
}

int DesktopPreferencesStore::GetInt(const std::string& key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}

void DesktopPreferencesStore::SetFloat(const std::string& key, float value) {
  values[key] = value;
  dirty = true;
}

float DesktopPreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

void DesktopPreferencesStore::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  dirty = true;
}

std::string DesktopPreferencesStore::GetString(const std::string& key,
                                               const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}

bool DesktopPreferencesStore::HasKey(const std::string& key) const {
  return values.contains(key);
}

void DesktopPreferencesStore::DeleteKey(const std::string& key) {
  if (values.erase(key) > 0) dirty = true;
}

void DesktopPreferencesStore::DeleteAll() {
  values.clear();
  dirty = true;
}

void DesktopPreferencesStore::Flush() {
  Json ints = Json::object();
  Json floats = Json::object();
  Json strings = Json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      floats[key] = static_cast<double>(*f);  // the double reads back to the same float
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  Json root = {{"version", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
  WriteAtomically(path, root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n");
  dirty = false;
}

}  // namespace platform
