#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "game/core/data.h"
#include "game/core/i_database.h"

namespace game {

// The save store: every Part reads and writes the game's persistent state through these static
// operations, by string key, on the main thread. Bools, 64-bit integers and date-times are
// folded onto the int map: a bool is 1 or 0 and reads true only for exactly 1; a long `key`
// lives under `key + "_lowBits"` and `key + "_highBits"` (the bare key is never stored); a
// date-time is the long of its binary form.
//
// Nothing is written to disk by a setter. One Save component placed in a scene that is alive
// whenever the application can pause or close writes the current database on pause (true) and
// on quit.
class Save : public engine::Component {
 public:
  // The current database; the first read without one creates a LocalDatabase, which reads the
  // save file.
  static IDatabase& database();
  static void SetDatabase(std::unique_ptr<IDatabase> value);

  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetLong(const std::string& key, std::int64_t value);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetDateTime(const std::string& key, const engine::DateTime& value);
  // A missing key, or a stored binary form of exactly 0, gives defaultValue.
  static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
  static bool HasKey(const std::string& key);
  static void RemoveKey(const std::string& key);
  static void RemoveAllKeys();
  static void SplitLong(std::int64_t input, int& lowBits, int& highBits);

  // Export, import and deserialize work on the current database as it is, without creating one;
  // they throw InvalidCastError unless it is a LocalDatabase.
  static std::string TryExport();
  static void TryImport(const std::optional<std::string>& data);
  static Data Deserialize(const std::optional<std::string>& data);

  // Whether a write of the save file failed in this run (full or read-only disk): the failure
  // was logged as an error and the file from before stays as it was. A headless run then ends
  // with an error code.
  static bool WriteFailed() { return writeFailed; }
  // Writes the save file now, for changes that must not wait for the next pause (a paid
  // purchase). A failure is logged as Write logs it.
  static void WriteNow() { Write(); }

  // Drops the database (without saving), so that the next access reads the save file again, and
  // clears the file writer's test seam.
  static void ResetStaticsForTesting();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static void Write();

  static std::unique_ptr<IDatabase> _database;
  static inline bool writeFailed = false;
};

}  // namespace game
