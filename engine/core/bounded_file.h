#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Reads files that come from outside the program (save files, maps and the files they name,
// replays, art) so that no such file can hang it or exhaust its memory: only a regular file is
// read (a symlink counts as what it points at), never more than the caller's limit, and a FIFO or
// a device (/dev/zero) is refused at once instead of being waited on or read forever.
class BoundedFile {
 public:
  struct ReadResult {
    std::optional<std::string> bytes;
    // Why there are no bytes, worded to follow the file's name in a message: "not found", "is
    // not a regular file", "is larger than 8 MiB", "cannot be opened (Permission denied)".
    std::string problem;

    bool ok() const { return bytes.has_value(); }
  };

  static ReadResult Read(const std::string& path, std::uintmax_t maxBytes);

  // "8 MiB", "64 KiB", "100 bytes": a limit as a message gives it.
  static std::string SizeText(std::uintmax_t bytes);
};

}  // namespace engine
