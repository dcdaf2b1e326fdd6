/*
 * Builds AWS Signature Version 4 for a request. CanonicalRequest puts the request into one fixed
 * text, StringToSign hashes it together with date and scope, Signature signs that with a derived
 * key, and AuthorizationHeader packs the result. The server repeats the same steps, so a single
 * differing byte between what is signed and what is sent makes it refuse the request.
 */
#include "platform/cloud/sig_v4.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "platform/online/crypto_library.h"

namespace platform::cloud {
namespace {

// High half of the byte first, in lower case, as the signature format demands: 0xAF gives "af".
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return out;
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  return CryptoLibrary::HmacSha256(key, data);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Leading and trailing blanks go, and runs of blanks inside shrink to one.
std::string TrimmedValue(std::string_view value) {
  std::string out;
  bool blank = false;
  for (char c : value) {
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written before the next other character. Leading
      // blanks find `out` empty and trailing ones are never followed by anything, so "  a   b "
      // becomes "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

// Names are lowered before sorting, because the order must be that of the lower-case names.
std::vector<HttpHeader> CanonicalHeaders(const std::vector<HttpHeader>& headers) {
  std::vector<HttpHeader> out;
  for (const auto& h : headers) out.push_back({Lower(h.name), TrimmedValue(h.value)});
  std::sort(out.begin(), out.end(),
            [](const HttpHeader& a, const HttpHeader& b) { return a.name < b.name; });
  return out;
}

// Expects the output of CanonicalHeaders, so the list has the same names in the same order as the
// canonical request, for example "host;x-amz-date".
std::string SignedHeaderNames(const std::vector<HttpHeader>& canonical) {
  std::string names;
  for (const auto& h : canonical) {
    if (!names.empty()) names += ';';
    names += h.name;
  }
  return names;
}

std::string Scope(const SigningInput& input) {
  return input.amzDate.substr(0, 8) + "/" + input.region + "/" + input.service + "/aws4_request";
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
  const std::string digest = CryptoLibrary::Sha256(data);
  return Hex(reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
}

std::string AmzDate(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Eight date digits, "T", six time digits and "Z" make 16 characters, plus the terminating zero.
  char text[17];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string CanonicalRequest(const SigningInput& input) {
  const auto headers = CanonicalHeaders(input.headers);
  // The empty line after the path stands for the query string, so only requests without one can be
  // signed. The path is taken as given, without any encoding.
  std::string out = input.method + "\n" + input.path + "\n\n";
  for (const auto& h : headers) out += h.name + ":" + h.value + "\n";
  out += "\n" + SignedHeaderNames(headers) + "\n" + Sha256Hex(input.body);
  return out;
}

std::string StringToSign(const SigningInput& input) {
  return "AWS4-HMAC-SHA256\n" + input.amzDate + "\n" + Scope(input) + "\n" +
         Sha256Hex(CanonicalRequest(input));
}

std::string Signature(const SigningInput& input, const std::string& secretKey) {
  // Each raw digest is the key of the next step. Date, region and service must be the ones Scope
  // writes, or the server derives another key.
  const std::string kDate = HmacSha256("AWS4" + secretKey, input.amzDate.substr(0, 8));
  const std::string kRegion = HmacSha256(kDate, input.region);
  const std::string kService = HmacSha256(kRegion, input.service);
  const std::string kSigning = HmacSha256(kService, "aws4_request");
  const std::string signature = HmacSha256(kSigning, StringToSign(input));
  return Hex(reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
}

std::string AuthorizationHeader(const SigningInput& input, const AwsCredentials& credentials) {
  return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId + "/" + Scope(input) +
         ", SignedHeaders=" + SignedHeaderNames(CanonicalHeaders(input.headers)) +
         ", Signature=" + Signature(input, credentials.secretKey);
}

}  // namespace platform::cloud
