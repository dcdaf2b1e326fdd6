/*
 * Holds the game's values in three typed maps and moves them to and from one file. Saving runs
 * data through JSON, ASCII, Base64 and the record stream, then an atomic write; loading undoes
 * these steps in reverse order. The constructor loads once, and after that the getters and setters
 * touch memory only until Save is called. Import and Export use the bare JSON text, without the
 * Base64 and record layers.
 */
#include "game/core/local_database.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/bounded_file.h"
#include "engine/core/debug.h"
#include "game/core/base64.h"
#include "game/core/save_file_format.h"

namespace game {
namespace {

// The file is closed before anything is parsed. What is no regular file (a FIFO would block the
// start for ever, /dev/zero would fill the memory) or is too large to be a save is refused.
std::string ReadWholeFile(const std::string& path) {
  engine::BoundedFile::ReadResult file =
      engine::BoundedFile::Read(path, LocalDatabase::MaxFileBytes);
  // The problem text ends up in the log through the handler in Load. The check has to come first,
  // since bytes is dereferenced right after it.
  if (!file.ok()) throw std::runtime_error("the file " + file.problem);
  return std::move(*file.bytes);
}

}  // namespace

LocalDatabase::LocalDatabase() {
  Load();
}

void LocalDatabase::Load() {
  const std::string path = FilePath(FileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // fresh install: empty store
  try {
    // Each layer may throw its own error. SaveFileFormatError and InvalidCastError are both
    // runtime errors, so a broken stream and a root of the wrong kind end in the same handler.
    data = Deserialize(DecodeFrom64(LoadObject(FileName)));
  } catch (const std::exception& error) {
    data = Data();
    // The unreadable file has to leave this path, because the next Save writes to the same name.
    MoveAside(path, error.what());
  }
}

void LocalDatabase::MoveAside(const std::string& path, const std::string& reason) {
  std::string aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp();
  std::error_code ec;
  // The first file with a given stamp has no number, so counting starts at 2: a second one gets
  // "-2", a third "-3". Without the search, rename could replace a file kept earlier, as it does
  // on POSIX systems.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    engine::Debug::LogError("The save file " + path + " cannot be read (" + reason +
                            ") and could not be moved aside (" + ec.message() +
                            "); starting with an empty save store.");
    return;
  }
  engine::Debug::LogError("The save file " + path + " cannot be read (" + reason +
                          "); it was kept as " + aside + " and the save store starts empty.");
}

void LocalDatabase::SetInt(const std::string& key, int value) {
  data.intData.Set(key, value);
}

// Looks in the int map only, so a key stored with SetFloat or SetString gives the default here.
// The null test, not the value, decides, so a stored 0 is returned as 0.
int LocalDatabase::GetInt(const std::string& key, int defaultValue) {
  const int* value = data.intData.Find(key);
  return value ? *value : defaultValue;
}

void LocalDatabase::SetFloat(const std::string& key, float value) {
  data.floatData.Set(key, value);
}

float LocalDatabase::GetFloat(const std::string& key, float defaultValue) {
  const float* value = data.floatData.Find(key);
  return value ? *value : defaultValue;
}

void LocalDatabase::SetString(const std::string& key, const std::string& value) {
  data.stringData.Set(key, value);
}

std::string LocalDatabase::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* value = data.stringData.Find(key);
  return value ? *value : defaultValue;
}

bool LocalDatabase::HasKey(const std::string& key) {
  return data.intData.ContainsKey(key) || data.floatData.ContainsKey(key) ||
         data.stringData.ContainsKey(key);
}

void LocalDatabase::RemoveKey(const std::string& key) {
  // Returning after the first hit is what leaves an entry of the same name in a later map
  // untouched.
  if (data.intData.Remove(key)) return;
  if (data.floatData.Remove(key)) return;
  data.stringData.Remove(key);
}

void LocalDatabase::RemoveAllKeys() {
  data.intData.Clear();
  data.floatData.Clear();
  data.stringData.Clear();
}

void LocalDatabase::Save() {
  engine::Debug::Log("Save to disk");
  SaveObject(EncodeTo64(Export()), FileName);
}

std::string LocalDatabase::Export() {
  return data.ToJson();
}

void LocalDatabase::Import(const std::optional<std::string>& import) {
  // The new record is complete before the assignment starts, so an exception while parsing cannot
  // leave data half replaced.
  data = Deserialize(import);
}

Data LocalDatabase::Deserialize(const std::optional<std::string>& import) {
  if (!import) return Data();
  std::optional<Data> read = Data::FromJson(*import);
  // A parse that yields no record is not an error here: it becomes an empty store, the same as an
  // absent text.
  return read ? std::move(*read) : Data();
}

std::string LocalDatabase::FilePath(const std::string& filename) {
  return engine::Application::PersistentDataPath() + "/" + filename + ".dat";
}

std::string LocalDatabase::LoadObject(const std::string& filename) {
  return ReadStringRecordStream(ReadWholeFile(FilePath(filename)));
}

void LocalDatabase::SaveObject(const std::string& obj, const std::string& filename) {
  engine::AtomicFile::WriteAtomically(FilePath(filename), WriteStringRecordStream(obj));
}

std::string LocalDatabase::EncodeTo64(std::string_view text) {
  return Base64Encode(ToAsciiBytes(text));
}

std::string LocalDatabase::DecodeFrom64(std::string_view encodedData) {
  return AsciiBytesToText(Base64Decode(encodedData));
}

}  // namespace game
