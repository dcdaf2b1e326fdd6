/*
 * Passes each operation straight to the referenced preferences store, with no cache, conversion or
 * check of its own. Only some names differ: removal becomes DeleteKey or DeleteAll, and Save
 * becomes Flush.
 */
#include "game/core/preferences_database.h"

namespace game {

void PreferencesDatabase::SetInt(const std::string& key, int value) {
  preferences.SetInt(key, value);
}

// The default travels with the call, so the store decides when it applies.
int PreferencesDatabase::GetInt(const std::string& key, int defaultValue) {
  return preferences.GetInt(key, defaultValue);
}

void PreferencesDatabase::SetFloat(const std::string& key, float value) {
  preferences.SetFloat(key, value);
}

float PreferencesDatabase::GetFloat(const std::string& key, float defaultValue) {
  return preferences.GetFloat(key, defaultValue);
}

void PreferencesDatabase::SetString(const std::string& key, const std::string& value) {
  preferences.SetString(key, value);
}

std::string PreferencesDatabase::GetString(const std::string& key,
                                           const std::string& defaultValue) {
  return preferences.GetString(key, defaultValue);
}

bool PreferencesDatabase::HasKey(const std::string& key) {
  return preferences.HasKey(key);
}
void PreferencesDatabase::RemoveKey(const std::string& key) {
  preferences.DeleteKey(key);
}
void PreferencesDatabase::RemoveAllKeys() {
  preferences.DeleteAll();
}
// An exception from Flush passes through to the caller; Save::Write catches and logs it if it is a
// std::exception.
void PreferencesDatabase::Save() {
  preferences.Flush();
}

}  // namespace game
