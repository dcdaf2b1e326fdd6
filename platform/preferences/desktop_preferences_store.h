#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/preferences/preferences_store.h"

namespace platform {

// Preferences in one JSON file, by default <persistent data folder>/prefs.json:
// {"version":1,"ints":{..},"floats":{..},"strings":{..}}. Read once on construction (a missing
// file is an empty store; an unreadable one is moved aside as prefs.json.unreadable-<UTC time>
// with an error logged); written atomically (temporary file, fsync, rename) on Flush, and on
// destruction when there are unflushed changes.
class DesktopPreferencesStore : public PreferencesStore {
 public:
  DesktopPreferencesStore();
  explicit DesktopPreferencesStore(std::string path);
  ~DesktopPreferencesStore() override;
  DesktopPreferencesStore(const DesktopPreferencesStore&) = delete;
  DesktopPreferencesStore& operator=(const DesktopPreferencesStore&) = delete;

  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) const override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) const override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override;

  const std::string& Path() const { return path; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  template <class T>
  T Get(const std::string& key, T defaultValue) const;

  std::string path;
  std::map<std::string, Value> values;
  bool dirty = false;
};

}  // namespace platform
