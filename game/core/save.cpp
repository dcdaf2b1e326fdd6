/*
 * Gives the whole game one current database and folds bools, 64-bit integers and date-times onto
 * its int operations. Ordinary reads and writes go through database(), which creates a
 * LocalDatabase on first need, while export, import and Deserialize take the pointer as it is.
 * Values reach the disk only through Write, which the pause and quit handlers and WriteNow share.
 */
#include "game/core/save.h"

#include <exception>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "game/core/local_database.h"

namespace game {

std::unique_ptr<IDatabase> Save::_database;

namespace {

const std::string LowSuffix = "_lowBits";
const std::string HighSuffix = "_highBits";

// A dynamic_cast of a null pointer gives null, so having no database yet throws just as a database
// of another kind does.
LocalDatabase& CurrentLocalDatabase(IDatabase* current, const char* message) {
  auto* local = dynamic_cast<LocalDatabase*>(current);
  if (local == nullptr) throw InvalidCastError(message);
  return *local;
}

constexpr const char* ExportMessage = "Can't export that type of database";
constexpr const char* ImportMessage = "Can't import to that type of database";

}  // namespace

IDatabase& Save::database() {
  if (!_database) _database = std::make_unique<LocalDatabase>();
  return *_database;
}

void Save::SetDatabase(std::unique_ptr<IDatabase> value) {
  // The previous database is destroyed without being saved. After a null value, the next
  // database() call creates a new LocalDatabase.
  _database = std::move(value);
}

void Save::SetInt(const std::string& key, int value) {
  database().SetInt(key, value);
}

int Save::GetInt(const std::string& key, int defaultValue) {
  return database().GetInt(key, defaultValue);
}

void Save::SetBool(const std::string& key, bool value) {
  SetInt(key, value ? 1 : 0);
}

bool Save::GetBool(const std::string& key, bool defaultValue) {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Save::SetLong(const std::string& key, std::int64_t value) {
  int lowBits = 0;
  int highBits = 0;
  SplitLong(value, lowBits, highBits);
  SetInt(key + LowSuffix, lowBits);
  SetInt(key + HighSuffix, highBits);
}

std::int64_t Save::GetLong(const std::string& key, std::int64_t defaultValue) {
  int lowDefault = 0;
  int highDefault = 0;
  // Each half gets its own half of the default, so when both entries are missing the two join up
  // to the full defaultValue.
  SplitLong(defaultValue, lowDefault, highDefault);
  const auto low = static_cast<std::uint32_t>(GetInt(key + LowSuffix, lowDefault));
  const auto high = static_cast<std::uint32_t>(GetInt(key + HighSuffix, highDefault));
  // The halves must be unsigned before they are joined. 4294967295 is stored as low -1 and high 0;
  // a sign-extended low half would fill the upper 32 bits and give -1 instead.
  return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

void Save::SetFloat(const std::string& key, float value) {
  database().SetFloat(key, value);
}

float Save::GetFloat(const std::string& key, float defaultValue) {
  return database().GetFloat(key, defaultValue);
}

void Save::SetString(const std::string& key, const std::string& value) {
  database().SetString(key, value);
}

std::string Save::GetString(const std::string& key, const std::string& defaultValue) {
  return database().GetString(key, defaultValue);
}

void Save::SetDateTime(const std::string& key, const engine::DateTime& value) {
  SetLong(key, value.ToBinary());
}

engine::DateTime Save::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
  const std::int64_t binary = GetLong(key, 0);
  return binary == 0 ? defaultValue : engine::DateTime::FromBinary(binary);
}

// The key is taken literally. SetLong and SetDateTime store nothing under the bare key, so their
// values are found, and removed, only under the two suffixed names.
bool Save::HasKey(const std::string& key) {
  return database().HasKey(key);
}
void Save::RemoveKey(const std::string& key) {
  database().RemoveKey(key);
}
void Save::RemoveAllKeys() {
  database().RemoveAllKeys();
}

// Cuts the bit pattern in two without changing it: 4294967298 gives low 2 and high 1, and -2 gives
// low -2 and high -1.
void Save::SplitLong(std::int64_t input, int& lowBits, int& highBits) {
  lowBits = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(input)));
  highBits = static_cast<int>(input >> 32);
}

std::string Save::TryExport() {
  return CurrentLocalDatabase(_database.get(), ExportMessage).Export();
}

void Save::TryImport(const std::optional<std::string>& data) {
  CurrentLocalDatabase(_database.get(), ImportMessage).Import(data);
}

Data Save::Deserialize(const std::optional<std::string>& data) {
  // Called only for its exception; the parsing itself needs no database.
  CurrentLocalDatabase(_database.get(), ImportMessage);
  return LocalDatabase::Deserialize(data);
}

void Save::ResetStaticsForTesting() {
  _database.reset();
  writeFailed = false;
  engine::AtomicFile::ResetStaticsForTesting();
}

void Save::Write() {
  try {
    database().Save();
  } catch (const std::exception& e) {
    // The flag stays set even if a later write succeeds; only ResetStaticsForTesting clears it.
    // The exception ends here, so a failed write does not stop the pause or quit handling.
    writeFailed = true;
    engine::Debug::LogError(std::string("The progress could not be saved: ") + e.what() +
                            "; the save file from before is kept");
  }
}

void Save::OnApplicationPause(bool paused) {
  if (paused) Write();
}

void Save::OnApplicationQuit() {
  Write();
}

}  // namespace game
