/*
 * Pins the binary wrapper of the save file byte by byte: a fixed header, one string record with an
 * id and a length prefix, and an end marker. The prefix is tested alone first, then the writer and
 * reader against a literal stream, and last the damage the reader must refuse. Damaged streams
 * raise a format error, while a root of another known kind raises InvalidCastError. The text
 * helpers reduce characters to ASCII.
 */
#include "game/core/save_file_format.h"

#include <gtest/gtest.h>

#include "game/core/i_database.h"

namespace game {
namespace {

// Returns the prefix alone, since AppendLengthPrefix adds to an existing string.
std::string Prefix(std::uint32_t length) {
  std::string out;
  AppendLengthPrefix(out, length);
  return out;
}

TEST(SaveFileFormat, LengthPrefixUsesSevenBitsPerByte) {
  // The explicit length is needed because a plain literal would end at its zero byte and compare
  // as empty.
  EXPECT_EQ(Prefix(0), std::string("\x00", 1));
  EXPECT_EQ(Prefix(127), "\x7F");
  EXPECT_EQ(Prefix(128), "\x80\x01");
  EXPECT_EQ(Prefix(144), "\x90\x01");
  // 300 has the low seven bits 0x2C, which with the continuation bit set gives 0xAC; the remaining
  // 300 / 128 = 2 follows.
  EXPECT_EQ(Prefix(300), "\xAC\x02");
  EXPECT_EQ(Prefix(0x7FFFFFFF), "\xFF\xFF\xFF\xFF\x07");
}

TEST(SaveFileFormat, LengthPrefixReadsBack) {
  // 127 and 128, and 16383 and 16384, lie on either side of the step to one more byte.
  for (std::uint32_t n : {0u, 1u, 127u, 128u, 300u, 16383u, 16384u, 0x7FFFFFFFu}) {
    const std::string bytes = Prefix(n);
    std::size_t position = 0;
    EXPECT_EQ(ReadLengthPrefix(bytes, position), n);
    EXPECT_EQ(position, bytes.size());
  }
  std::size_t position = 0;
  // The continuation bit is still set on the fifth byte, more than a 32-bit length needs.
  EXPECT_THROW(ReadLengthPrefix("\x80\x80\x80\x80\x80\x01", position), SaveFileFormatError);
  // Reset because reading moves the position along.
  position = 0;
  EXPECT_THROW(ReadLengthPrefix("\x80", position), SaveFileFormatError);
}

TEST(SaveFileFormat, WritesTheStringRecordStream) {
  // 17 header bytes, the record byte 0x06, a four-byte id, the length 2, the text and the end byte
  // 0x0B make 26.
  const std::string expected(
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x06\x01\x00\x00\x00\x02hi\x0B",
      26);
  EXPECT_EQ(WriteStringRecordStream("hi"), expected);
  EXPECT_EQ(ReadStringRecordStream(expected), "hi");
}

TEST(SaveFileFormat, LongStringsGetALongerPrefix) {
  const std::string root(300, 'A');
  const std::string bytes = WriteStringRecordStream(root);
  EXPECT_EQ(bytes.size(), 18u + 4u + 2u + 300u + 1u);
  EXPECT_EQ(bytes.substr(22, 2), "\xAC\x02");
  EXPECT_EQ(ReadStringRecordStream(bytes), root);
}

TEST(SaveFileFormat, RejectsBrokenStreams) {
  const std::string good = WriteStringRecordStream("hello");
  EXPECT_THROW(ReadStringRecordStream(""), SaveFileFormatError);
  EXPECT_THROW(ReadStringRecordStream("garbage"), SaveFileFormatError);
  EXPECT_THROW(ReadStringRecordStream(good.substr(0, good.size() - 1)), SaveFileFormatError);
  // The text starts at offset 23, so 25 bytes keep only "he" of the five characters the prefix
  // announces.
  EXPECT_THROW(ReadStringRecordStream(good.substr(0, 25)), SaveFileFormatError);
  std::string wrongId = good;
  wrongId[18] = 2;
  EXPECT_THROW(ReadStringRecordStream(wrongId), SaveFileFormatError);
  std::string wrongEnd = good;
  wrongEnd.back() = 0x0C;
  EXPECT_THROW(ReadStringRecordStream(wrongEnd), SaveFileFormatError);
  std::string unknownRecord = good;
  // Offset 17 holds the record kind; a value the reader does not know counts as damage, unlike the
  // known kind in the next test.
  unknownRecord[17] = 0x40;
  EXPECT_THROW(ReadStringRecordStream(unknownRecord), SaveFileFormatError);
}

TEST(SaveFileFormat, ARootOfAnotherKindIsAnInvalidCast) {
  std::string classRoot = WriteStringRecordStream("hello");
  classRoot[17] = 0x05;  // ClassWithMembersAndTypes
  EXPECT_THROW(ReadStringRecordStream(classRoot), InvalidCastError);
}

TEST(SaveFileFormat, NonAsciiCharactersBecomeQuestionMarks) {
  EXPECT_EQ(ToAsciiBytes("plain {\"a\":1}"), "plain {\"a\":1}");
  EXPECT_EQ(ToAsciiBytes("Zo\xC3\xAB"), "Zo?");               // ë
  EXPECT_EQ(ToAsciiBytes("\xE6\x97\xA5\xE6\x9C\xAC"), "??");  // 日本
  EXPECT_EQ(ToAsciiBytes("a\xF0\x9F\x98\x80z"), "a?z");       // one emoji
  EXPECT_EQ(ToAsciiBytes("\xFF\x80x"), "??x");                // not UTF-8
  // This direction works byte by byte, so the two bytes of one character give two question marks,
  // where ToAsciiBytes gives one.
  EXPECT_EQ(AsciiBytesToText("ok\xC3\xAB"), "ok??");
}

}  // namespace
}  // namespace game
