/*
 * Wraps one string in a small binary record stream and takes it out again, checking each field on
 * the way. Writing appends the fields in a fixed order; reading walks the same order with a
 * Reader, whose position moves forward with every field. ReadLengthPrefix works on that same
 * position, so the two can take turns. The ASCII helpers at the end are separate from the stream
 * and prepare text for, or restore it from, the Base64 layer.
 */
#include "game/core/save_file_format.h"

#include "game/core/i_database.h"

namespace game {
namespace {

constexpr std::uint8_t SerializedStreamHeader = 0x00;
constexpr std::uint8_t BinaryObjectString = 0x06;
constexpr std::uint8_t MessageEnd = 0x0B;
constexpr std::uint8_t LastRecordType = 0x16;  // MethodReturn, the highest [MS-NRBF] record type
constexpr std::int32_t StringObjectId = 1;

// Shifting an unsigned copy gives the low byte first on every machine: 1 becomes 01 00 00 00, and
// -1 becomes FF FF FF FF.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(u >> shift & 0xFF));
}

// A cursor over the stream that checks the remaining length before each read. The `what` texts
// serve only to name the field in the error message.
class Reader {
 public:
  explicit Reader(std::string_view b) : bytes(b) {}

  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return static_cast<std::uint8_t>(bytes[position++]);
  }

  std::int32_t Int32(const char* what) {
    Need(4, what);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= std::uint32_t{static_cast<std::uint8_t>(bytes[position++])} << (8 * i);
    return static_cast<std::int32_t>(u);
  }

  std::string Bytes(std::size_t count, const char* what) {
    Need(count, what);
    std::string out(bytes.substr(position, count));
    position += count;
    return out;
  }

  std::string_view bytes;
  // Public because ReadLengthPrefix advances it from outside. It must never pass bytes.size(), or
  // the subtraction in Need would wrap round.
  std::size_t position = 0;

 private:
  void Need(std::size_t count, const char* what) {
    // Compares with what is left instead of adding count to position, a sum that could overflow
    // for a huge count.
    if (bytes.size() - position < count) {
      throw SaveFileFormatError(std::string("save file ends inside the ") + what + " at byte " +
                                std::to_string(position) + " (file has " +
                                std::to_string(bytes.size()) + " bytes)");
    }
  }
};

void Expect(bool ok, const std::string& message) {
  if (!ok) throw SaveFileFormatError(message);
}

}  // namespace

void AppendLengthPrefix(std::string& out, std::uint32_t length) {
  // For 300, the low seven bits are 2C, written as AC with the continuation bit; 300 >> 7 leaves
  // 2, which ends the prefix as 02. A length of 0 skips the loop and still writes one byte.
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
}

std::uint32_t ReadLengthPrefix(std::string_view bytes, std::size_t& position) {
  std::uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    Expect(position < bytes.size(), "save file ends inside the string's length prefix");
    const auto b = static_cast<std::uint8_t>(bytes[position++]);
    value |= std::uint32_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) {
      // Four bytes carry 28 bits, so the fifth may add only three more. 07 there gives at most
      // 2147483647, while 08 would set bit 31.
      Expect(i < 4 || b <= 0x07, "string length prefix does not fit in 31 bits");
      return value;
    }
  }
  throw SaveFileFormatError("string length prefix runs over 5 bytes");
}

std::string WriteStringRecordStream(std::string_view root) {
  std::string out;
  // 28 is the most the framing can take: 17 bytes of header, 1 record type, 4 object id, up to 5
  // length prefix and 1 end byte.
  out.reserve(root.size() + 28);
  out.push_back(static_cast<char>(SerializedStreamHeader));
  AppendInt32(out, StringObjectId);  // root object id
  AppendInt32(out, -1);              // header id
  AppendInt32(out, 1);               // major version
  AppendInt32(out, 0);               // minor version
  out.push_back(static_cast<char>(BinaryObjectString));
  AppendInt32(out, StringObjectId);
  AppendLengthPrefix(out, static_cast<std::uint32_t>(root.size()));
  out.append(root);
  out.push_back(static_cast<char>(MessageEnd));
  return out;
}

std::string ReadStringRecordStream(std::string_view bytes) {
  Reader in(bytes);
  Expect(!bytes.empty(), "save file is empty");
  Expect(in.Byte("header") == SerializedStreamHeader,
         "save file does not start with a serialization header record (00)");
  const std::int32_t rootId = in.Int32("header");
  in.Int32("header");  // header id: not used by a string root
  const std::int32_t major = in.Int32("header");
  const std::int32_t minor = in.Int32("header");
  Expect(major == 1 && minor == 0, "save file stream version is " + std::to_string(major) + "." +
                                       std::to_string(minor) + ", expected 1.0");
  const std::uint8_t type = in.Byte("root record");
  if (type != BinaryObjectString) {
    // Separates two failures: type 05 is a known record of the wrong kind and raises
    // InvalidCastError, while 17 hex, or a second header, means the stream itself is broken.
    Expect(type <= LastRecordType && type != SerializedStreamHeader,
           "save file holds an unknown record type " + std::to_string(type));
    throw InvalidCastError("save file's root object is not a string (record type " +
                           std::to_string(type) + ")");
  }
  const std::int32_t objectId = in.Int32("string record");
  // The id is compared with the one in the header, not with 1, so a stream that numbers its root
  // differently is still read.
  Expect(objectId == rootId, "save file's string record has id " + std::to_string(objectId) +
                                 " but the header names root id " + std::to_string(rootId));
  const std::uint32_t length = ReadLengthPrefix(bytes, in.position);
  // The length comes from the file, but Bytes compares it with the remaining size before copying,
  // so an excessive value throws without a large allocation.
  std::string root = in.Bytes(length, "root string");
  Expect(in.Byte("message end") == MessageEnd,
         "save file's string record is not followed by a message end record (0B)");
  return root;
}

std::string ToAsciiBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // One '?' per code point: skip the continuation bytes of a well-formed sequence.
    std::size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
    // Bytes F5 to FF pass the E0 test above and come out as 3, though none of them can start a
    // UTF-8 sequence.
    if (b > 0xF4) length = 1;
    std::size_t valid = 1;
    while (valid < length && i + valid < text.size() &&
           (static_cast<std::uint8_t>(text[i + valid]) & 0xC0) == 0x80) {
      ++valid;
    }
    out.push_back('?');
    i += valid == length ? length : 1;
  }
  return out;
}

std::string AsciiBytesToText(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    // Works byte by byte, so the length stays the same.
    if (static_cast<std::uint8_t>(c) > 0x7F) c = '?';
  }
  return out;
}

}  // namespace game
