#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <system_error>

namespace engine {

// Helpers for the files kept in the data folder's cache.

// 64-bit FNV-1a over 32-bit words, then the tail bytes: quick over megabytes, for the keys and
// checksums of files kept in the data folder's cache. `h` chains one hash into the next.
inline std::uint64_t ContentHash(const void* data, std::size_t size,
                                 std::uint64_t h = 14695981039346656037ull) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, bytes + i, 4);
    h = (h ^ word) * kPrime;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h;
}

// Writes `parts` one after another into `file` through a ".partial" file beside it moved over
// it, so a run that stops midway leaves the old file or none, never half of one; its folder is
// made when missing. False when it could not be written (a cache only loses the next start).
inline bool WriteFileWhole(const std::filesystem::path& file,
                           std::initializer_list<std::string_view> parts) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (std::string_view part : parts) {
      out.write(part.data(), static_cast<std::streamsize>(part.size()));
    }
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) std::filesystem::remove(partial, ec);
  return !ec;
}

}  // namespace engine
