#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a file so that a crash or a failed write never leaves it half written: the bytes go to
// a temporary file in the same folder, which is flushed to disk (fsync) and then renamed over
// the target; the folder is synced too so that the rename itself survives a power cut. On any
// failure the temporary file is closed and removed, the old target stays as it was, and a
// std::system_error is thrown after the file has been closed. A file that already holds exactly
// these bytes is left alone: stores that write their whole state on every change would
// otherwise sync the same bytes again, and each sync is milliseconds a player waits for.
class AtomicFile {
 public:
  enum class Durability {
    // Flushed and the folder synced: the new file survives a power cut (progress, purchases).
    Synced,
    // Still never half written, but left to the system to flush: for what a later run makes
    // again anyway (a list of reminders), so that it costs no wait.
    Relaxed,
  };
  static void WriteAtomically(const std::string& path, std::string_view bytes,
                              Durability durability = Durability::Synced);

  // Test seam: while set, every write fails with an I/O error once this many bytes of the
  // temporary file have been written. Cleared by ResetStaticsForTesting.
  static void SetFailAfterBytesForTesting(std::optional<std::size_t> bytes);
  static void ResetStaticsForTesting();

  // "20261223T112233Z": the UTC time as it goes into the names of files kept aside.
  static std::string UtcStamp();

 private:
  static std::optional<std::size_t> failAfterBytes;
};

}  // namespace engine
