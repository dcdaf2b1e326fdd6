/*
 * Pins the Base64 codec to fixed vectors with zero, one and two padding characters, to round
 * trips, and to the malformed input it has to refuse with Base64FormatError.
 */
#include "game/core/base64.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Base64, EncodesTheStandardVectors) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode("foob"), "Zm9vYg==");
  EXPECT_EQ(Base64Encode("fooba"), "Zm9vYmE=");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  // The bits 111110 111111 111110 111111 are 62, 63, 62, 63, which reaches both non-alphanumeric
  // symbols.
  EXPECT_EQ(Base64Encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
}

TEST(Base64, DecodesTheStandardVectors) {
  for (const char* text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    EXPECT_EQ(Base64Decode(Base64Encode(text)), text);
  }
  EXPECT_EQ(Base64Decode("+/+/"), std::string("\xFB\xFF\xBF", 3));
}

TEST(Base64, RoundTripsEveryByte) {
  std::string bytes;
  // Includes the zero byte, and 256 is 85 groups of three plus one, so the text ends in padding.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64, SkipsWhitespaceAndRejectsBrokenText) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy "), "foobar");
  // Three characters do not fill a group of four.
  EXPECT_THROW(Base64Decode("Zm9"), Base64FormatError);
  EXPECT_THROW(Base64Decode("Zm9*"), Base64FormatError);
  EXPECT_THROW(Base64Decode("Z=9v"), Base64FormatError);
  EXPECT_THROW(Base64Decode("===="), Base64FormatError);
}

}  // namespace
}  // namespace game
