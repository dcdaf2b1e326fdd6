/*
 * Hashes, signs and encodes through libcrypto functions looked up at run time. Each operation goes
 * through Library(), which loads the library on the first call and afterwards returns the same
 * table of function pointers. One missing function disables all the operations, since they test
 * the shared problem text before calling anything.
 */
#include "platform/online/crypto_library.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <atomic>
#include <mutex>

#include "platform/online/shared_library.h"

namespace platform {
namespace {

std::atomic<bool> requested{false};

struct Functions {
  decltype(&EVP_sha256) sha256 = nullptr;
  decltype(&EVP_Digest) digest = nullptr;
  decltype(&HMAC) hmac = nullptr;
  decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
  std::string problem;
};

// The flag is set before loading, so Requested() is already true while the first call is at work
// and stays true if it fails. call_once makes other threads wait until the table is filled; after
// that it is only read.
const Functions& Library() {
  requested = true;
  static std::once_flag once;
  static Functions functions;
  std::call_once(once, [] {
    // OpenSSL 3's soname, the interface the headers here describe.
    static SharedLibrary shared("libcrypto.so.3");
    shared.Resolve("EVP_sha256", functions.sha256);
    shared.Resolve("EVP_Digest", functions.digest);
    shared.Resolve("HMAC", functions.hmac);
    shared.Resolve("EVP_EncodeBlock", functions.encodeBlock);
    // Copied after the last lookup so that it names each function that was missing.
    functions.problem = shared.error();
  });
  return functions;
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string CryptoLibrary::Sha256(std::string_view data) {
  const Functions& lib = Library();
  if (!lib.problem.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (lib.digest(data.data(), data.size(), digest, &size, lib.sha256(), nullptr) != 1) return {};
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string CryptoLibrary::HmacSha256(std::string_view key, std::string_view data) {
  const Functions& lib = Library();
  if (!lib.problem.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!lib.hmac(lib.sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(),
                digest, &size)) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string CryptoLibrary::Base64(std::string_view bytes) {
  const Functions& lib = Library();
  if (!lib.problem.empty()) return {};
  // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock adds a terminating zero.
  // For 4 bytes that is 4 * 2 + 1 = 9; n comes back as 8, and the resize drops the zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = lib.encodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
  return out;
}

std::string CryptoLibrary::Problem() {
  // Asking for the problem must not itself load the library, hence the flag is looked at first.
  return requested ? Library().problem : std::string();
}

bool CryptoLibrary::Requested() {
  return requested;
}

}  // namespace platform
