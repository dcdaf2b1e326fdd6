#pragma once

#include <optional>
#include <string>

namespace platform::cloud {

// Where the cloud save goes. Without a settings file the game plays offline and sends nothing;
// the identity pool is a setting of the game's cloud account, never built in.
struct CloudSettings {
  std::string region;          // e.g. "eu-central-1"
  std::string identityPoolId;  // region ":" UUID
  // Endpoints default to the region's public ones; local servers override them. Plain http is
  // accepted for loopback hosts only, so nothing leaves the machine unencrypted.
  std::string dynamodbEndpoint;
  std::string cognitoEndpoint;
  long connectTimeoutMs = 5000;
  long requestTimeoutMs = 15000;
  // Where the identity id is kept between runs (never the credentials); empty: a new identity
  // is asked for in every run. Not read from the settings file: the game names a file of its
  // data folder.
  std::string identityFile;
};

// Either the settings or a message saying what is wrong with the file.
struct CloudSettingsResult {
  std::optional<CloudSettings> settings;
  std::string error;
  // A readable file that names neither a region nor an identity pool: it may set up only the
  // other online services (remote settings, reports), so it is no mistake, just no cloud save.
  bool namesNoCloud = false;
};

CloudSettingsResult ReadCloudSettings(const std::string& text);
CloudSettingsResult LoadCloudSettings(const std::string& path);

// True for http(s) URLs whose host is 127.0.0.1, ::1 or localhost.
bool IsLoopbackUrl(const std::string& url);

}  // namespace platform::cloud
