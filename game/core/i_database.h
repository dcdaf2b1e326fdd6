#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Raised when a database, or an object read from the save file, is not of the kind the caller
// needs (export or import on a database that is not a LocalDatabase; a save file whose root
// object is not a string).
class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key-value store behind the Save facade. "int" is a signed 32-bit integer, "float" a 32-bit
// float; keys are compared ordinally and case-sensitively. Main thread only.
class IDatabase {
 public:
  virtual ~IDatabase() = default;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void RemoveKey(const std::string& key) = 0;
  virtual void RemoveAllKeys() = 0;
  // Makes the current content durable; may throw when the medium fails.
  virtual void Save() = 0;
};

}  // namespace game
