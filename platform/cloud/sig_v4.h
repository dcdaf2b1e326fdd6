#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cloud {

// One header of an outgoing request, as it goes on the wire.
struct HttpHeader {
  std::string name;
  std::string value;
};

// Temporary credentials of an identity. They only ever live in memory: nothing logs, shows or
// writes them.
struct AwsCredentials {
  std::string accessKeyId;
  std::string secretKey;
  std::string sessionToken;     // empty for long-term keys
  std::int64_t expiration = 0;  // seconds since 1970 (UTC); 0 when they do not expire
};

// What a request signature covers. Every header given here is signed, so the caller lists the
// ones that must not be changed on the way (host and x-amz-date at least).
struct SigningInput {
  std::string method = "POST";
  std::string path = "/";
  std::vector<HttpHeader> headers;
  std::string body;
  std::string region;
  std::string service;
  std::string amzDate;  // YYYYMMDD'T'HHMMSS'Z', the same text as the x-amz-date header
};

std::string Sha256Hex(std::string_view data);
// The time as the x-amz-date header writes it.
std::string AmzDate(std::chrono::system_clock::time_point when);

std::string CanonicalRequest(const SigningInput& input);
std::string StringToSign(const SigningInput& input);
// Hex signature of the request under the secret key.
std::string Signature(const SigningInput& input, const std::string& secretKey);
// The value of the Authorization header for the request.
std::string AuthorizationHeader(const SigningInput& input, const AwsCredentials& credentials);

}  // namespace platform::cloud
