/*
 * Checks how the text of a settings file becomes cloud settings or an error that names the faulty
 * field. A result holds settings only when the whole text is acceptable, so callers test for them
 * before reading any value.
 */
#include "platform/cloud/cloud_settings.h"

#include <gtest/gtest.h>

namespace platform::cloud {
namespace {

constexpr const char* kPool = "eu-central-1:00000000-0000-4000-8000-000000000000";

// The file names no endpoint, so both are derived from the region.
TEST(CloudSettingsTest, RegionAndPoolGiveThePublicEndpoints) {
  const auto result = ReadCloudSettings(
      std::string(R"({"region":"eu-central-1","identityPoolId":")") + kPool + "\"}");
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->dynamodbEndpoint, "https://dynamodb.eu-central-1.amazonaws.com");
  EXPECT_EQ(result.settings->cognitoEndpoint,
            "https://cognito-identity.eu-central-1.amazonaws.com");
}

TEST(CloudSettingsTest, BadFilesSayWhatIsWrong) {
  // A valid pool entry, so that the rows using it fail for their own fault and not for the pool.
  const std::string pool = std::string("\"identityPoolId\":\"") + kPool + "\"";
  struct Case {
    std::string text;
    const char* says;
  };
  // The last row begins like the loopback address but names a different host, so comparing only
  // the start of the URL would wrongly accept it.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"{" + pool + "}", "\"region\""},
      {R"({"region":"eu-central-1","identityPoolId":"eu-central-1:nope"})", "identityPoolId"},
      // Plain http only to this machine: save data never crosses a network unencrypted.
      {R"({"region":"eu-central-1",)" + pool + R"(,"dynamodbEndpoint":"http://example.com"})",
       "dynamodbEndpoint must be an https URL"},
      {R"({"region":"eu-central-1",)" + pool + R"(,"cognitoEndpoint":"http://127.0.0.1.evil"})",
       "cognitoEndpoint must be"},
  };
  for (const auto& c : cases) {
    const auto result = ReadCloudSettings(c.text);
    EXPECT_FALSE(result.settings) << c.text;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << c.text << " -> " << result.error;
  }
}

// Endpoints that are given replace the derived ones and keep their port.
TEST(CloudSettingsTest, LoopbackHttpEndpointsAreAccepted) {
  const auto result = ReadCloudSettings(
      std::string(R"({"region":"eu-central-1","identityPoolId":")") + kPool +
      R"(","dynamodbEndpoint":"http://127.0.0.1:8000","cognitoEndpoint":"http://localhost:9")"
      R"(,"requestTimeoutMs":250})");
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->dynamodbEndpoint, "http://127.0.0.1:8000");
  EXPECT_EQ(result.settings->requestTimeoutMs, 250);
}

}  // namespace
}  // namespace platform::cloud
