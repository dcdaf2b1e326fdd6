/*
 * Replaces a file in one step. WriteAtomically first compares the target with the new bytes, then
 * fills a temporary file through WriteAll, and renames it over the target only when writing,
 * syncing and closing have succeeded. Failures up to the rename leave as std::system_error through
 * Fail. The test limit is a static shared by all writes.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

std::optional<std::size_t> AtomicFile::failAfterBytes;

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Writes everything, or as much as the test seam allows; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes, std::optional<std::size_t> limit) {
  std::size_t written = 0;
  // With a limit of 10 and 25 bytes to write, 10 reach the file and the result is EIO; a limit of
  // 25 or more has no effect.
  const std::size_t allowed = limit ? std::min(*limit, bytes.size()) : bytes.size();
  while (written < allowed) {
    const ssize_t n = ::write(fd, bytes.data() + written, allowed - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // One call may take only part of the bytes, so the loop goes on from where it stopped.
    written += static_cast<std::size_t>(n);
  }
  return allowed < bytes.size() ? EIO : 0;  // the seam cut the write short
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename has happened; a folder that cannot be opened is not fatal
  ::fsync(fd);
  ::close(fd);
}

bool HoldsAlready(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  // On error file_size returns the largest value and sets ec, so a missing file counts as
  // different; unequal sizes also spare the read.
  if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string held(bytes.size(), '\0');
  std::size_t got = 0;
  while (got < held.size()) {
    const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == bytes.size() && held == bytes;
}

}  // namespace

void AtomicFile::WriteAtomically(const std::string& path, std::string_view bytes,
                                 Durability durability) {
  if (HoldsAlready(path, bytes)) return;
  const bool synced = durability == Durability::Synced;
  const std::filesystem::path target(path);
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(errno, "could not create " + temporary);

  int error = WriteAll(fd, bytes, failAfterBytes);
  // Synced before the rename, otherwise a power cut could leave the target's name on data that
  // never reached the disk.
  if (error == 0 && synced && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail(error, "could not write " + temporary + " (the previous " + path + " is kept)");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved before unlink, which may overwrite errno.
    error = errno;
    ::unlink(temporary.c_str());
    Fail(error, "could not rename " + temporary + " over " + path);
  }
  // A bare file name has no parent, so the current folder is synced.
  if (synced) SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".");
}

void AtomicFile::SetFailAfterBytesForTesting(std::optional<std::size_t> bytes) {
  failAfterBytes = bytes;
}

void AtomicFile::ResetStaticsForTesting() {
  failAfterBytes.reset();
}

std::string AtomicFile::UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace engine
