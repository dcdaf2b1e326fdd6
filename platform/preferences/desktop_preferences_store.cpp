/*
 * Keeps preferences in a map in memory and mirrors them to a JSON file. The constructor loads the
 * file, setters and deletions change only the map and mark it dirty, and Flush writes everything
 * out. The destructor flushes what is still dirty, so changes since the last Flush are lost if the
 * process ends without it.
 */
#include "platform/preferences/desktop_preferences_store.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"

namespace platform {
namespace {

using Json = nlohmann::json;

}  // namespace

DesktopPreferencesStore::DesktopPreferencesStore()
    : DesktopPreferencesStore(engine::Application::PersistentDataPath() + "/prefs.json") {}

DesktopPreferencesStore::DesktopPreferencesStore(std::string filePath) : path(std::move(filePath)) {
  Load();
}

DesktopPreferencesStore::~DesktopPreferencesStore() {
  if (!dirty) return;
  // An exception leaving a destructor would end the program, so a failed write is only logged
  // here.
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
    // Thrown inside the try so that a file that exists but cannot be opened takes the same way out
    // as a damaged one.
    if (!file) throw std::system_error(errno, std::generic_category(), "could not open the file");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    file.close();
    const Json root = Json::parse(text);
    if (!root.is_object()) throw std::invalid_argument("the file does not hold a JSON object");
    // A missing section counts as empty. All three sections fill one map, so a key present in
    // several keeps the last read: floats replace ints, and strings replace both.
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
    // Entries read before the error are dropped as well: the store holds the whole file or
    // nothing.
    values.clear();
    const std::string aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp();
    // Moving the file away keeps the next Flush from replacing it with the near-empty store. The
    // error code form is used so that a failed move is logged, not thrown out of the constructor.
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
  // There is no conversion between kinds: after SetInt("volume", 1), GetFloat("volume", 0.5f)
  // returns 0.5.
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
  // Deleting an absent key leaves the store clean, so it causes no write on close.
  if (values.erase(key) > 0) dirty = true;
}

void DesktopPreferencesStore::DeleteAll() {
  values.clear();
  dirty = true;
}

void DesktopPreferencesStore::Flush() {
  // The kind of a value is stored only by the section it is in, which is how Load knows that a
  // float of 1.0 is not an int.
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
  // Invalid UTF-8 in a string is written as the replacement character; the default handler would
  // throw and so block the saving of all other keys.
  engine::AtomicFile::WriteAtomically(path, root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n");
  // Reached only when the write succeeded. If it throws, the store stays dirty and the destructor
  // tries once more.
  dirty = false;
}

}  // namespace platform
