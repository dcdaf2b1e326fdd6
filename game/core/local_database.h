#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/data.h"
#include "game/core/i_database.h"

namespace game {

// The database the game uses: the three maps in memory, written to the save file
// <persistent data folder>/data.dat only by Save() (on application pause and quit).
class LocalDatabase : public IDatabase {
 public:
  // The base name of the save file; the file is <persistent data folder>/<name>.dat.
  static constexpr const char* FileName = "data";
  // A save file larger than this is refused as unreadable: a store of 2,000 keys, more than the
  // game ever writes, takes 47 KB.
  static constexpr std::uintmax_t MaxFileBytes = 8u * 1024u * 1024u;

  // Reads the save file. A missing file gives an empty store. A file that cannot be read (also
  // one that is no regular file, or larger than MaxFileBytes) is moved aside as
  // data.dat.unreadable-<UTC time> (kept for support, never deleted), an error is logged and the
  // store starts empty, so the player can play on.
  LocalDatabase();

  void SetInt(const std::string& key, int value) override;
  int GetInt(const std::string& key, int defaultValue) override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  // Looks in the int, float and string maps, in that order.
  bool HasKey(const std::string& key) override;
  // Removes the key from the first map that holds it (int, float, string); a key held in two
  // maps loses only its first entry.
  void RemoveKey(const std::string& key) override;
  void RemoveAllKeys() override;
  // Logs "Save to disk" and writes the save file atomically; a failure is thrown after the file
  // has been closed, and the previous file is kept.
  void Save() override;

  // The JSON text of `data`.
  std::string Export();
  // Replaces `data` by the record read from the text; an absent text, or one that reads into
  // nothing, empties the store. Throws for unreadable text (the store is then left unchanged).
  // Nothing is written to disk.
  void Import(const std::optional<std::string>& import);
  // The same reading, but the record (or a new empty one) is returned instead of installed.
  static Data Deserialize(const std::optional<std::string>& import);

  // Read and write the string root of <persistent data folder>/<filename>.dat.
  static std::string LoadObject(const std::string& filename);
  static void SaveObject(const std::string& obj, const std::string& filename);
  static std::string FilePath(const std::string& filename);

  // Text to the Base64 of its ASCII bytes (non-ASCII characters become '?'), and back.
  static std::string EncodeTo64(std::string_view text);
  static std::string DecodeFrom64(std::string_view encodedData);

  Data data;

 private:
  void Load();
  static void MoveAside(const std::string& path, const std::string& reason);
};

}  // namespace game
