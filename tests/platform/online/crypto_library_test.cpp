/*
 * Checks that libcrypto is mapped lazily and that hashing and encoding give known results. The
 * loading test depends on process-wide state, so it skips itself once anything has used
 * CryptoLibrary.
 */
#include "platform/online/crypto_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, so that the shift stays inside the digit table: 0xff gives the indexes 15 and 15,
  // not a negative one.
  for (const unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

// A start maps libcrypto only once something online hashes or encodes.
TEST(CryptoLibraryTest, LibcryptoIsLoadedWhenFirstUsedNotByTheStart) {
  if (CryptoLibrary::Requested()) GTEST_SKIP() << "an earlier test of this process used it";
  // RTLD_NOLOAD looks the library up without mapping it; a handle found still holds a reference,
  // which dlclose gives back.
  void* early = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(early, nullptr) << "libcrypto is mapped before anything used it";
  if (early) dlclose(early);
  EXPECT_EQ(Hex(CryptoLibrary::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(CryptoLibrary::Problem(), "");
  void* loaded = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
}

TEST(CryptoLibraryTest, KnownAnswers) {
  EXPECT_EQ(Hex(CryptoLibrary::Sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // RFC 4231, test case 2.
  EXPECT_EQ(Hex(CryptoLibrary::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  struct Case {
    std::string bytes, base64;
  };
  // The last case passes its length, 3, because its zero byte would otherwise end the string after
  // one byte.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{std::string("\xff\x00\xfe", 3), "/wD+"}}) {
    EXPECT_EQ(CryptoLibrary::Base64(c.bytes), c.base64) << c.bytes;
  }
}

}  // namespace
}  // namespace platform
