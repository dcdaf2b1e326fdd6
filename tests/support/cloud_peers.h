#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/cloud_service.h"
#include "platform/cloud/cloud_settings.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace testsupport {

// The local cloud that scripts/test starts (scripts/cloud-peers): the addresses of dynalite, the
// Cognito stand-in and the fault servers, read from the file PT_CLOUD_PEERS names.
class CloudPeers {
 public:
  // Empty when the servers are not running; the caller skips.
  static std::optional<CloudPeers> Find() {
    const char* path = std::getenv("PT_CLOUD_PEERS");
    if (path == nullptr) return std::nullopt;
    std::ifstream in(path);
    nlohmann::json peers = nlohmann::json::parse(in, nullptr, false);
    if (!peers.is_object()) return std::nullopt;
    return CloudPeers{peers};
  }

  std::string Url(const std::string& server) const { return peers.value(server, ""); }

  // Settings that reach the Cognito stand-in and, for the tables, the named server.
  platform::cloud::CloudSettings Settings(const std::string& tables = "dynamodb") const {
    platform::cloud::CloudSettings settings;
    settings.region = peers.value("region", "");
    settings.identityPoolId = peers.value("identityPoolId", "");
    settings.dynamodbEndpoint = Url(tables);
    settings.cognitoEndpoint = Url("cognito");
    settings.connectTimeoutMs = 1000;
    settings.requestTimeoutMs = 3000;
    return settings;
  }

  nlohmann::json peers;
};

#define PT_REQUIRE_CLOUD_PEERS(peers)                                                     \
  auto peers##Found = testsupport::CloudPeers::Find();                                    \
  if (!peers##Found) {                                                                    \
    GTEST_SKIP() << "the local cloud servers are not running (PT_CLOUD_PEERS is unset): " \
                    "run scripts/test, which starts and stops them";                      \
  }                                                                                       \
  const testsupport::CloudPeers& peers = *peers##Found

// Runs the main-thread dispatcher until `done` holds, as frames would; false after `limit`.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::MainThreadDispatcher::Instance().RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One request's answer, waited for on this (the main) thread.
template <typename Request>
platform::cloud::CloudAnswer AnswerOf(Request request) {
  std::optional<platform::cloud::CloudAnswer> answer;
  request([&](const platform::cloud::CloudAnswer& a) { answer = a; });
  EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); })) << "no answer within 10 s";
  return answer.value_or(platform::cloud::CloudAnswer{false, {}, "NoAnswer", {}});
}

// The official JavaScript DynamoDB client run on a command; its printed line.
inline std::string RunInteropClient(const std::string& arguments) {
  const std::string command =
      "node --no-warnings " PT_SOURCE_DIR "/tools/cloud_peers/interop.js " + arguments + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace testsupport
