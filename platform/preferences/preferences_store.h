#pragma once

#include <string>

namespace platform {

// The platform's persistent key-value store of ints, floats and strings. Each key holds one
// value of one kind; setting a key replaces whatever it held, and a get of another kind than
// the one held returns the caller's default. Changes are durable after Flush. Main thread only.
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the store to its medium; throws when that fails.
  virtual void Flush() = 0;
};

}  // namespace platform
