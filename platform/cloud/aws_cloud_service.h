#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/cloud/cloud_service.h"
#include "platform/cloud/cloud_settings.h"
#include "platform/cloud/sig_v4.h"

namespace platform::cloud {

// The cloud over HTTPS: Cognito identity-pool credentials for an unauthenticated identity and
// DynamoDB's JSON protocol, signed with Signature Version 4. One worker thread sends the
// requests in the order they were made; answers go to the main thread through the main-thread
// dispatcher. Credentials are fetched when first needed and again shortly before they expire;
// they stay in this object's memory and are never logged. The identity id is kept in the
// settings' identity file, so a player keeps one identity across runs; when Cognito no longer
// knows it, it is dropped and a new one asked for.
class AwsCloudService : public CloudService {
 public:
  explicit AwsCloudService(CloudSettings cloudSettings);
  // Cancels what is under way and waits for the worker; answers not yet delivered never come.
  ~AwsCloudService() override;

  void RequestIdentity(CloudDone done) override;
  void CallTable(const std::string& operation, nlohmann::json request, CloudDone done) override;

  // Credentials are renewed when fewer than this many seconds of them are left.
  static constexpr std::int64_t kRefreshMarginSeconds = 300;

 private:
  void Post(std::function<CloudAnswer()> job, CloudDone done);
  void Work();
  CloudAnswer EnsureIdentity();
  CloudAnswer EnsureCredentials();
  CloudAnswer FetchCredentials();
  // The identity kept by an earlier run for this pool, or empty.
  std::string KeptIdentity() const;
  void KeepIdentity() const;
  void ForgetIdentity();
  CloudAnswer Cognito(const std::string& operation, const nlohmann::json& request);
  CloudAnswer Dynamo(const std::string& operation, const nlohmann::json& request);

  CloudSettings settings;
  // Worker thread only.
  std::string identityId;
  AwsCredentials credentials;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  std::atomic<bool> stopping{false};
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::thread worker;
};

// Reads an answer of a JSON-protocol service: the body on 200, else the error name after '#'
// (cut at the first ':') and the message, or "HTTP <status>" when the body names none.
CloudAnswer ReadServiceAnswer(long status, const std::string& body);

}  // namespace platform::cloud
