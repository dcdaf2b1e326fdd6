#pragma once

#include <string>

#include "game/core/i_database.h"
#include "platform/preferences/preferences_store.h"

namespace game {

// An IDatabase on the platform's preferences store, one call to one call; Save() flushes the
// store. It holds no state of its own; the store must outlive it.
class PreferencesDatabase : public IDatabase {
 public:
  explicit PreferencesDatabase(platform::PreferencesStore& store) : preferences(store) {}

  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool HasKey(const std::string& key) override;
  void RemoveKey(const std::string& key) override;
  void RemoveAllKeys() override;
  void Save() override;

 private:
  platform::PreferencesStore& preferences;
};

}  // namespace game
