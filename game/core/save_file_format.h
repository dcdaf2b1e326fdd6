#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A save file whose bytes do not form the record stream below.
class SaveFileFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The save file's record stream: a binary serialization stream ([MS-NRBF]) whose root object is
// one string. Bytes (integers little-endian): 00 | root id 1 | header id -1 | major 1 | minor 0 |
// 06 | object id 1 | 7-bit length prefix | the string's bytes | 0B.
std::string WriteStringRecordStream(std::string_view root);
// Returns the root string. Throws SaveFileFormatError for a broken stream and InvalidCastError
// when the root is a record of another kind than a string.
std::string ReadStringRecordStream(std::string_view bytes);

// The length prefix of a string record: 7 bits per byte, lowest group first, high bit set on
// every byte but the last (127 -> 7F, 128 -> 80 01, 300 -> AC 02).
void AppendLengthPrefix(std::string& out, std::uint32_t length);
// Reads a prefix of at most 5 bytes at `position` and moves `position` past it.
std::uint32_t ReadLengthPrefix(std::string_view bytes, std::size_t& position);

// Text (UTF-8) to 7-bit ASCII bytes: every code point outside ASCII, and every byte that is not
// valid UTF-8, becomes one '?' (0x3F).
std::string ToAsciiBytes(std::string_view text);
// ASCII bytes to text: every byte above 0x7F becomes '?'.
std::string AsciiBytesToText(std::string_view bytes);

}  // namespace game
