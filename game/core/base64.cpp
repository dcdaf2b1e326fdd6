/*
 * Converts bytes to Base64 text and back. Encoding joins three bytes into a 24-bit number and cuts
 * it into four 6-bit symbols; decoding drops whitespace, checks the length, then gathers four
 * symbols into three bytes. The decode table is built from the encoder's alphabet at compile time,
 * so the two directions cannot drift apart.
 */
#include "game/core/base64.h"

#include <array>
#include <cstdint>

namespace game {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  // Stops at 64 because the array also holds the literal's closing zero.
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

constexpr auto Table = DecodeTable();

bool IsSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Without the casts a byte from 0x80 up would be negative where char is signed, and would
    // spoil the bits above it.
    const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                            static_cast<unsigned char>(bytes[i + 1]) << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(Alphabet[n >> 18 & 63]);
    out.push_back(Alphabet[n >> 12 & 63]);
    out.push_back(Alphabet[n >> 6 & 63]);
    out.push_back(Alphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Absent bytes count as zero bits: the single byte 'M' (0x4D) gives 19 and 16, so "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(Alphabet[n >> 18 & 63]);
    out.push_back(Alphabet[n >> 12 & 63]);
    out.push_back(rest == 2 ? Alphabet[n >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) symbols.push_back(c);
  }
  if (symbols.size() % 4 != 0) {
    throw Base64FormatError("Base64 text has " + std::to_string(symbols.size()) +
                            " symbols, which is not a multiple of four");
  }
  std::size_t padding = 0;
  // Takes off two '=' at most; a third, or one further in, stays among the data and fails the
  // table lookup.
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::string out;
  out.reserve(symbols.size() / 4 * 3);
  std::uint32_t n = 0;
  const std::size_t dataSymbols = symbols.size() - padding;
  for (std::size_t i = 0; i < dataSymbols; ++i) {
    const std::int8_t v = Table[static_cast<unsigned char>(symbols[i])];
    if (v < 0) {
      throw Base64FormatError("Base64 text holds the character '" + std::string(1, symbols[i]) +
                              "' at position " + std::to_string(i) + ", outside the alphabet");
    }
    n = n << 6 | static_cast<std::uint32_t>(v);
    if (i % 4 == 3) {
      out.push_back(static_cast<char>(n >> 16 & 0xFF));
      out.push_back(static_cast<char>(n >> 8 & 0xFF));
      out.push_back(static_cast<char>(n & 0xFF));
      n = 0;
    }
  }
  if (padding == 1) {
    out.push_back(static_cast<char>(n >> 10 & 0xFF));
    out.push_back(static_cast<char>(n >> 2 & 0xFF));
  } else if (padding == 2) {
    // Two symbols hold 12 bits: "TQ==" gives 19 << 6 | 16 = 1232, and 1232 >> 4 = 77, the 'M'
    // again.
    out.push_back(static_cast<char>(n >> 4 & 0xFF));
  }
  return out;
}

}  // namespace game
