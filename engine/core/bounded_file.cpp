#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

BoundedFile::ReadResult Refuse(std::string problem) {
  BoundedFile::ReadResult result;
  result.problem = std::move(problem);
  return result;
}

std::string Reason(const char* what, int error) {
  return std::string(what) + " (" + std::strerror(error) + ")";
}

// Closes the descriptor however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd_) : fd(fd_) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  const int fd;
};

}  // namespace

BoundedFile::ReadResult BoundedFile::Read(const std::string& path, std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer returns at once; the kind of file is then
  // judged on what was opened, so it cannot change between the check and the read.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd < 0) {
    return Refuse(errno == ENOENT ? "not found" : Reason("cannot be opened", errno));
  }
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) return Refuse(Reason("cannot be read", errno));
  if (!S_ISREG(status.st_mode)) return Refuse("is not a regular file");
  const std::string tooLarge = "is larger than " + SizeText(maxBytes);
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return Refuse(tooLarge);

  // The size read may grow while the file is read: stop one byte past the limit.
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) return Refuse(tooLarge);
      bytes.resize(std::min<std::uintmax_t>(maxBytes + 1, bytes.size() * 2 + 4096));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refuse(Reason("cannot be read", errno));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > maxBytes) return Refuse(tooLarge);
  bytes.resize(filled);
  ReadResult result;
  result.bytes = std::move(bytes);
  return result;
}

std::string BoundedFile::SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t KiB = 1024;
  if (bytes >= KiB * KiB && bytes % (KiB * KiB) == 0)
    return std::to_string(bytes / KiB / KiB) + " MiB";
  if (bytes >= KiB && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine
