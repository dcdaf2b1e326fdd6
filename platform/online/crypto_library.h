#pragma once

#include <string>
#include <string_view>

namespace platform {

// OpenSSL's libcrypto, opened the first time something is hashed or encoded rather than when
// the game starts: only the online services need it (request signatures, reports, the install
// identifier), and linked it held a third of the symbol relocations of a start. Safe from any
// thread. Each function gives an empty string when the library cannot be had (Problem() says
// why); libcurl, which every request goes through, needs libcrypto too, so a request then
// fails with that message rather than with a bad signature.
class CryptoLibrary {
 public:
  // The 32 bytes of SHA-256.
  static std::string Sha256(std::string_view data);
  static std::string HmacSha256(std::string_view key, std::string_view data);
  // Standard base64 with padding.
  static std::string Base64(std::string_view bytes);

  // Why libcrypto cannot be had; empty while it can (or before it was first asked for).
  static std::string Problem();
  // Whether anything has asked for it in this process: before that, it is not mapped.
  static bool Requested();
};

}  // namespace platform
