/*
 * Compares the signing functions with known answers of AWS Signature Version 4. The tests start
 * from one fixed request and follow the stages of a signature: canonical request, its hash, the
 * signature and the finished Authorization header. The date is part of the input, so the results
 * do not depend on the clock.
 */
#include "platform/cloud/sig_v4.h"

#include <gtest/gtest.h>

namespace platform::cloud {
namespace {

// The public Signature Version 4 test suite's "get-vanilla" request and its variants.
SigningInput Vanilla(const std::string& method) {
  SigningInput input;
  input.method = method;
  input.headers = {{"Host", "example.amazonaws.com"}, {"X-Amz-Date", "20150830T123600Z"}};
  input.region = "us-east-1";
  input.service = "service";
  input.amzDate = "20150830T123600Z";
  return input;
}

constexpr const char* kSecret = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";

TEST(SigV4Test, KnownAnswersOfThePublicSuite) {
  struct Case {
    const char* name;
    SigningInput input;
    const char* signature;
  };
  // The session token is signed like any other header, so adding it must change the signature.
  SigningInput withToken = Vanilla("GET");
  withToken.headers.push_back(
      {"X-Amz-Security-Token", "6e86291e8372ff2a2260956d9b8aae1d763fbf315fa00fa31553b73ebf194267"});
  const Case cases[] = {
      {"get", Vanilla("GET"), "5fa00fa31553b73ebf1942676e86291e8372ff2a2260956d9b8aae1d763fbf31"},
      {"post", Vanilla("POST"), "5da7c1a2acd57cee7505fc6676e4e544621c30862966e37dddb68e92efbe5d6b"},
      {"token", withToken, "07ec1639c89043aa0e3e2de82b96708f198cceab042d4a97044c66dd9f74e7f8"},
  };
  for (const auto& c : cases) EXPECT_EQ(Signature(c.input, kSecret), c.signature) << c.name;
}

TEST(SigV4Test, CanonicalRequestOfGetVanilla) {
  const SigningInput input = Vanilla("GET");
  // The empty third line is the query string. Header names are in lower case, a blank line ends
  // the headers, and the payload hash comes last.
  EXPECT_EQ(CanonicalRequest(input),
            "GET\n/\n\nhost:example.amazonaws.com\nx-amz-date:20150830T123600Z\n\n"
            "host;x-amz-date\n"
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex(CanonicalRequest(input)),
            "bb579772317eb040ac9ed261061d46c1f17a8133879d6129b6e1c25292927e63");
}

TEST(SigV4Test, AuthorizationHeaderNamesScopeAndSortedHeaders) {
  SigningInput input = Vanilla("GET");
  // Put in front and padded with spaces on purpose: the signer has to sort it behind x-amz-date
  // and trim its value.
  input.headers.insert(input.headers.begin(), {"X-Amz-Target", "  DynamoDB_20120810.GetItem  "});
  AwsCredentials credentials{"AKIDEXAMPLE", kSecret, "", 0};
  const std::string header = AuthorizationHeader(input, credentials);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // signature open. The scope takes its day, 20150830, from amzDate.
  EXPECT_EQ(header.rfind("AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20150830/us-east-1/service/"
                         "aws4_request, SignedHeaders=host;x-amz-date;x-amz-target, Signature=",
                         0),
            0u)
      << header;
  EXPECT_NE(CanonicalRequest(input).find("x-amz-target:DynamoDB_20120810.GetItem\n"),
            std::string::npos);
}

TEST(SigV4Test, AmzDateIsUniversalTime) {
  // The seconds stand for 12:36:00 UTC; formatting in local time would fail on machines in other
  // zones.
  EXPECT_EQ(AmzDate(std::chrono::system_clock::from_time_t(1440938160)), "20150830T123600Z");
}

}  // namespace
}  // namespace platform::cloud
