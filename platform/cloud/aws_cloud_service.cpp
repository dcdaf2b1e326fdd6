/*
 * Runs identity, credential and table requests one at a time on a worker thread. The public
 * methods wrap their work in a job and Post queues it; Work runs it and passes the answer to the
 * main-thread dispatcher, which calls the requester's callback. A table call first makes sure of
 * credentials, which in turn need an identity, from memory, the kept file or Cognito. Only jobs
 * touch identityId and credentials, so these need no lock; the mutex guards the queue.
 */
#include "platform/cloud/aws_cloud_service.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/atomic_file.h"

#include "platform/cloud/http_client.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace platform::cloud {
namespace {

CloudAnswer Failure(std::string error, std::string message = {}) {
  CloudAnswer answer;
  answer.error = std::move(error);
  answer.message = std::move(message);
  return answer;
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Gives an empty string for a missing member, a member that is not text, or a value that is no
// object, which includes the result of a failed parse. Callers therefore test only for emptiness.
std::string MemberText(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return {};
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Cognito's words for an identity it does not know (deleted, or of another pool) or will not
// serve: a kept identity is dropped for them, never for a network failure.
bool RefusesIdentity(const CloudAnswer& answer) {
  return answer.error == "ResourceNotFoundException" ||
         answer.error == "InvalidParameterException" || answer.error == "NotAuthorizedException";
}

// Guards against a damaged identity file: the id must be a region, a colon and 36 characters of
// lower-case hex digits or hyphens.
bool LooksLikeIdentityId(const std::string& id) {
  static const std::regex pattern(R"(^[a-z]{2}(-[a-z]+)+-[0-9]+:[0-9a-f-]{36}$)");
  return std::regex_match(id, pattern);
}

}  // namespace

CloudAnswer ReadServiceAnswer(long status, const std::string& body) {
  // Parsing without exceptions turns bad text into a discarded value. With an error status that is
  // no obstacle: an HTML page sent with status 502 ends up as "HTTP 502".
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (status == 200) {
    if (json.is_discarded() || !json.is_object()) {
      return Failure("UnreadableAnswer", "the service answered with something other than JSON");
    }
    CloudAnswer answer;
    answer.ok = true;
    answer.body = std::move(json);
    return answer;
  }
  std::string type = MemberText(json, "__type");
  // For example, "a.b#ThrottlingException:more" becomes "ThrottlingException:more" here and
  // "ThrottlingException" after the next cut. RefusesIdentity compares whole names, so both ends
  // must go.
  if (auto hash = type.find('#'); hash != std::string::npos) type = type.substr(hash + 1);
  if (auto colon = type.find(':'); colon != std::string::npos) type = type.substr(0, colon);
  std::string message = MemberText(json, "message");
  if (message.empty()) message = MemberText(json, "Message");
  if (type.empty()) type = "HTTP " + std::to_string(status);
  return Failure(type, message);
}

// The thread starts inside the initialiser list. This works because worker is declared last, so
// the mutex, queue and flags it uses already exist; keep it last.
AwsCloudService::AwsCloudService(CloudSettings cloudSettings)
    : settings(std::move(cloudSettings)), worker([this] { Work(); }) {}

AwsCloudService::~AwsCloudService() {
  // Answers already waiting in the dispatcher check this flag, so clearing it first keeps them
  // from calling back after the service is gone.
  alive->store(false);
  {
    // Changing the flag under the mutex means the worker cannot miss the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(mutex);
    stopping = true;
    jobs.clear();
  }
  wake.notify_all();
  worker.join();
}

void AwsCloudService::RequestIdentity(CloudDone done) {
  Post(
      [this] {
        CloudAnswer answer = EnsureIdentity();
        if (answer.ok) answer.body = {{"IdentityId", identityId}};
        return answer;
      },
      std::move(done));
}

void AwsCloudService::CallTable(const std::string& operation, nlohmann::json request,
                                CloudDone done) {
  Post([this, operation, request = std::move(request)] { return Dynamo(operation, request); },
       std::move(done));
}

void AwsCloudService::Post(std::function<CloudAnswer()> job, CloudDone done) {
  // The task holds its own share of alive, because the lambda given to the dispatcher can outlive
  // this object and must not read a member through this.
  auto task = [job = std::move(job), done = std::move(done), alive = alive] {
    CloudAnswer answer = job();
    MainThreadDispatcher::Instance().Enqueue([answer = std::move(answer), done, alive] {
      if (alive->load() && done) done(answer);
    });
  };
  {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(task));
  }
  wake.notify_one();
}

void AwsCloudService::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex);
      // The condition covers spurious wake-ups and jobs posted before the wait began. Stopping is
      // tested first afterwards, so no further job starts during shutdown.
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // Run outside the lock, so Post never waits for a network request to finish.
    job();
  }
}

// Tries memory, then the file, then GetId, and writes the file only for a newly issued id. On
// failure identityId stays empty, so the next request tries again.
CloudAnswer AwsCloudService::EnsureIdentity() {
  if (!identityId.empty()) return {true, {}, {}, {}};
  identityId = KeptIdentity();
  if (!identityId.empty()) return {true, {}, {}, {}};
  CloudAnswer answer = Cognito("GetId", {{"IdentityPoolId", settings.identityPoolId}});
  if (!answer.ok) return answer;
  identityId = MemberText(answer.body, "IdentityId");
  if (identityId.empty()) return Failure("UnreadableAnswer", "GetId named no IdentityId");
  KeepIdentity();
  return {true, {}, {}, {}};
}

CloudAnswer AwsCloudService::EnsureCredentials() {
  // With an expiration of 10000 and the margin of 300, credentials count as fresh up to 9699 and
  // are renewed from 9700 on. An expiration of 0 means the answer gave none, and they are then
  // used without a time limit.
  const bool fresh = !credentials.accessKeyId.empty() &&
                     (credentials.expiration == 0 ||
                      credentials.expiration - kRefreshMarginSeconds > NowSeconds());
  if (fresh) return {true, {}, {}, {}};
  if (CloudAnswer identity = EnsureIdentity(); !identity.ok) return identity;
  CloudAnswer answer = FetchCredentials();
  if (!RefusesIdentity(answer)) return answer;
  // The pool no longer knows this identity: a new one serves as well, the records being keyed
  // by the player, not by it.
  ForgetIdentity();
  // Only one replacement is tried: if the new identity is refused as well, that answer goes to the
  // caller instead of looping.
  if (CloudAnswer identity = EnsureIdentity(); !identity.ok) return identity;
  return FetchCredentials();
}

CloudAnswer AwsCloudService::FetchCredentials() {
  CloudAnswer answer = Cognito("GetCredentialsForIdentity", {{"IdentityId", identityId}});
  if (!answer.ok) return answer;
  const auto& c = answer.body.value("Credentials", nlohmann::json::object());
  AwsCredentials fetched{MemberText(c, "AccessKeyId"), MemberText(c, "SecretKey"),
                         MemberText(c, "SessionToken"), 0};
  if (c.is_object() && c.contains("Expiration") && c["Expiration"].is_number()) {
    fetched.expiration = c["Expiration"].get<std::int64_t>();
  }
  // The session token may be missing, but not the two keys. The stored credentials are replaced
  // only after this check, so a failed fetch leaves them as they were.
  if (fetched.accessKeyId.empty() || fetched.secretKey.empty()) {
    return Failure("UnreadableAnswer", "GetCredentialsForIdentity gave no credentials");
  }
  credentials = std::move(fetched);
  return {true, {}, {}, {}};
}

std::string AwsCloudService::KeptIdentity() const {
  if (settings.identityFile.empty()) return {};
  std::ifstream in(settings.identityFile);
  if (!in) return {};
  // Reads at most 4096 bytes and trims the buffer to what arrived, so a file of unexpected size
  // cannot fill memory. Text that does not parse counts as no kept identity.
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  const nlohmann::json kept = nlohmann::json::parse(text, nullptr, false);
  // An identity of another pool (the settings changed) is no use here.
  if (MemberText(kept, "identityPoolId") != settings.identityPoolId) return {};
  const std::string id = MemberText(kept, "identityId");
  return LooksLikeIdentityId(id) ? id : std::string();
}

void AwsCloudService::KeepIdentity() const {
  if (settings.identityFile.empty()) return;
  const nlohmann::json kept = {{"identityPoolId", settings.identityPoolId},
                               {"identityId", identityId}};
  try {
    std::error_code ec;
    // The error code form does not throw when the folder cannot be made; the write below then
    // decides the outcome.
    std::filesystem::create_directories(std::filesystem::path(settings.identityFile).parent_path(),
                                        ec);
    engine::AtomicFile::WriteAtomically(settings.identityFile, kept.dump() + "\n");
  } catch (const std::exception&) {
    // Not kept, the next run asks for a new identity; nothing else depends on it.
  }
}

// Both copies must go: EnsureIdentity would otherwise find the refused id again in memory or in
// the file.
void AwsCloudService::ForgetIdentity() {
  identityId.clear();
  if (settings.identityFile.empty()) return;
  std::error_code ec;
  std::filesystem::remove(settings.identityFile, ec);
}

// These requests carry no signature, since they are the ones that obtain the credentials for
// signing.
CloudAnswer AwsCloudService::Cognito(const std::string& operation, const nlohmann::json& request) {
  const std::vector<HttpHeader> headers = {
      {"Content-Type", "application/x-amz-json-1.1"},
      {"X-Amz-Target", "AWSCognitoIdentityService." + operation}};
  HttpResponse response = HttpPost(settings.cognitoEndpoint + "/", headers, request.dump(),
                                   settings.connectTimeoutMs, settings.requestTimeoutMs, stopping);
  if (!response.error.empty()) return Failure("NetworkError", response.error);
  return ReadServiceAnswer(response.status, response.body);
}

CloudAnswer AwsCloudService::Dynamo(const std::string& operation, const nlohmann::json& request) {
  if (CloudAnswer ready = EnsureCredentials(); !ready.ok) return ready;
  SigningInput signing;
  // Serialised once, because the signature covers the body: the bytes signed and the bytes sent
  // must be the same.
  signing.body = request.dump();
  signing.region = settings.region;
  signing.service = "dynamodb";
  signing.amzDate = AmzDate(std::chrono::system_clock::now());
  signing.headers = {{"Host", HostHeaderOf(settings.dynamodbEndpoint)},
                     {"Content-Type", "application/x-amz-json-1.0"},
                     {"X-Amz-Date", signing.amzDate},
                     {"X-Amz-Target", "DynamoDB_20120810." + operation}};
  if (!credentials.sessionToken.empty()) {
    signing.headers.push_back({"X-Amz-Security-Token", credentials.sessionToken});
  }
  // The signed headers are sent unchanged, and Authorization is added last because it is computed
  // from them.
  std::vector<HttpHeader> headers = signing.headers;
  headers.push_back({"Authorization", AuthorizationHeader(signing, credentials)});
  HttpResponse response = HttpPost(settings.dynamodbEndpoint + "/", headers, signing.body,
                                   settings.connectTimeoutMs, settings.requestTimeoutMs, stopping);
  if (!response.error.empty()) return Failure("NetworkError", response.error);
  return ReadServiceAnswer(response.status, response.body);
}

}  // namespace platform::cloud
