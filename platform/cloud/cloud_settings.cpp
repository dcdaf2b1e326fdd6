/*
 * Reads the cloud settings from JSON text or a file and returns either complete settings or a
 * message. Checks run in a fixed order: the object itself, whether it names a cloud at all,
 * region, identity pool, then endpoints. Endpoints left out are filled in from the region only
 * after all checks have passed.
 */
#include "platform/cloud/cloud_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace platform::cloud {
namespace {

CloudSettingsResult Fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

std::string HostOf(const std::string& url) {
  static const std::regex pattern(R"(^[a-z]+://(\[[^\]]*\]|[^/:]+))");
  std::smatch m;
  return std::regex_search(url, m, pattern) ? m[1].str() : std::string{};
}

// An endpoint must be https, or http on this machine.
std::string EndpointProblem(const std::string& name, const std::string& url) {
  // An empty endpoint is no problem, as it stands for the region's default.
  if (url.empty()) return {};
  if (url.rfind("https://", 0) == 0 && !HostOf(url).empty()) return {};
  if (url.rfind("http://", 0) == 0 && IsLoopbackUrl(url)) return {};
  return name + " must be an https URL, or http on 127.0.0.1 or localhost: " + url;
}

std::string Text(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// A missing, non-integer, zero or negative value gives the fallback. The caller passes the
// struct's own default, so a connectTimeoutMs of 0 leaves 5000.
long Millis(const nlohmann::json& object, const char* name, long fallback) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return fallback;
  const long value = it->get<long>();
  return value > 0 ? value : fallback;
}

}  // namespace

bool IsLoopbackUrl(const std::string& url) {
  const std::string host = HostOf(url);
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

CloudSettingsResult ReadCloudSettings(const std::string& text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return Fail("cloud settings are not a JSON object");
  // Only when both names are absent does the file count as naming no cloud. With just one of them,
  // reading goes on and the region or pool check reports the mistake.
  if (!json.contains("region") && !json.contains("identityPoolId")) {
    CloudSettingsResult none = Fail("no \"region\" or \"identityPoolId\": no cloud save");
    none.namesNoCloud = true;
    return none;
  }
  CloudSettings settings;
  settings.region = Text(json, "region");
  settings.identityPoolId = Text(json, "identityPoolId");
  settings.dynamodbEndpoint = Text(json, "dynamodbEndpoint");
  settings.cognitoEndpoint = Text(json, "cognitoEndpoint");
  settings.connectTimeoutMs = Millis(json, "connectTimeoutMs", settings.connectTimeoutMs);
  settings.requestTimeoutMs = Millis(json, "requestTimeoutMs", settings.requestTimeoutMs);
  static const std::regex region(R"(^[a-z]{2}(-[a-z]+)+-[0-9]+$)");
  // The region becomes part of the default host names below, so its form is checked before they
  // are built.
  if (!std::regex_match(settings.region, region)) {
    return Fail("cloud settings need a \"region\" such as \"eu-central-1\"");
  }
  static const std::regex pool(
      R"(^[a-z]{2}(-[a-z]+)+-[0-9]+:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$)");
  if (!std::regex_match(settings.identityPoolId, pool)) {
    return Fail("cloud settings need an \"identityPoolId\" of the form region:UUID");
  }
  for (const auto& [name, url] : {std::pair{"dynamodbEndpoint", settings.dynamodbEndpoint},
                                  std::pair{"cognitoEndpoint", settings.cognitoEndpoint}}) {
    if (auto problem = EndpointProblem(name, url); !problem.empty()) return Fail(problem);
  }
  if (settings.dynamodbEndpoint.empty()) {
    settings.dynamodbEndpoint = "https://dynamodb." + settings.region + ".amazonaws.com";
  }
  if (settings.cognitoEndpoint.empty()) {
    settings.cognitoEndpoint = "https://cognito-identity." + settings.region + ".amazonaws.com";
  }
  return {settings, {}};
}

CloudSettingsResult LoadCloudSettings(const std::string& path) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read the cloud settings file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  CloudSettingsResult result = ReadCloudSettings(text.str());
  // The path is put in front of the message only; namesNoCloud passes through unchanged for the
  // caller to test.
  if (!result.settings) result.error = path + ": " + result.error;
  return result;
}

}  // namespace platform::cloud
