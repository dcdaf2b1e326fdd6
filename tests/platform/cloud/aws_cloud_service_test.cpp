#include "platform/cloud/aws_cloud_service.h"

#include <gtest/gtest.h>

#include "platform/cloud/http_client.h"
#include "tests/support/cloud_peers.h"
#include "tests/support/temp_folder.h"

namespace platform::cloud {
namespace {

using testsupport::AnswerOf;
using testsupport::RunInteropClient;
using testsupport::ShellQuoted;

const std::string kTable = "Pebbletreks_PlayerData";

// DynamoDB wraps each value in an object that names its type, S for a string. Keys and items must
// both use this form.
nlohmann::json Key(const std::string& id) {
  return {{"socialID", {{"S", id}}}};
}

// Two requests on one service must give the same id, because a player's data would otherwise be
// split between identities.
TEST(AwsCloudServiceTest, IdentityComesFromThePoolAndStaysForTheRun) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  AwsCloudService cloud(peers.Settings());
  const CloudAnswer first = AnswerOf([&](CloudDone d) { cloud.RequestIdentity(d); });
  ASSERT_TRUE(first.ok) << first.Describe();
  const std::string id = first.body.value("IdentityId", "");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the id begins with the region.
  EXPECT_EQ(id.rfind("eu-central-1:", 0), 0u) << id;
  const CloudAnswer second = AnswerOf([&](CloudDone d) { cloud.RequestIdentity(d); });
  EXPECT_EQ(second.body.value("IdentityId", ""), id);
}

// The data attribute is JSON text inside a string value, so it must come back character for
// character and not as a parsed object.
TEST(AwsCloudServiceTest, PutGetDeleteAgainstTheLocalServer) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  AwsCloudService cloud(peers.Settings());
  const nlohmann::json item = {{"socialID", {{"S", "put-get-delete"}}},
                               {"lastSync", {{"S", "12/24/2026 3:04:05 PM"}}},
                               {"data", {{"S", R"({"intData":{"keys":["Coins"],"values":[7]}})"}}}};
  ASSERT_TRUE(AnswerOf([&](CloudDone d) { cloud.PutItem(kTable, item, d); }).ok);
  const CloudAnswer got =
      AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("put-get-delete"), d); });
  ASSERT_TRUE(got.ok) << got.Describe();
  EXPECT_EQ(got.body["Item"], item);
  ASSERT_TRUE(
      AnswerOf([&](CloudDone d) { cloud.DeleteItem(kTable, Key("put-get-delete"), d); }).ok);
  const CloudAnswer gone =
      AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("put-get-delete"), d); });
  // Reading an absent item succeeds; only the missing Item field tells that there is none. Callers
  // must check for the field and not rely on ok.
  ASSERT_TRUE(gone.ok);
  EXPECT_FALSE(gone.body.contains("Item"));
  // Deleting what is not there is no error.
  EXPECT_TRUE(AnswerOf([&](CloudDone d) { cloud.DeleteItem(kTable, Key("never-there"), d); }).ok);
}

TEST(AwsCloudServiceTest, ServiceErrorsAreNamedAfterTheirType) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  AwsCloudService cloud(peers.Settings());
  const CloudAnswer missing =
      AnswerOf([&](CloudDone d) { cloud.GetItem("NoSuchTable", Key("x"), d); });
  EXPECT_FALSE(missing.ok);
  // The error is the bare type name, which callers can compare directly. The longer description
  // serves only the failure message.
  EXPECT_EQ(missing.error, "ResourceNotFoundException") << missing.Describe();
}

// The pool id has the right shape, so the refusal has to come from Cognito. The same table call
// succeeds with a known pool, yet the error has the same name as for a missing table, so the name
// alone does not tell the two apart.
TEST(AwsCloudServiceTest, AnUnknownPoolIsRefusedByCognito) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  CloudSettings settings = peers.Settings();
  settings.identityPoolId = "eu-central-1:11111111-1111-4111-8111-111111111111";
  AwsCloudService cloud(settings);
  const CloudAnswer answer = AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("x"), d); });
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "ResourceNotFoundException");
}

// Every failure of the server comes back as an answer on the main thread, soon, and nothing
// is retried behind the caller's back.
TEST(AwsCloudServiceTest, FailingServersAnswerWithTheFailure) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  struct Case {
    const char* server;
    const char* error;
  };
  for (const Case c :
       {Case{"error500", "InternalServerError"}, Case{"throttle", "ThrottlingException"},
        Case{"refused", "NetworkError"}, Case{"slow", "NetworkError"}}) {
    CloudSettings settings = peers.Settings(c.server);
    // The timeout has to stay well below those 2 seconds, or the slow case would receive a proper
    // answer instead of a NetworkError.
    settings.requestTimeoutMs = 300;  // the slow server answers after 2 s
    AwsCloudService cloud(settings);
    const auto start = std::chrono::steady_clock::now();
    const CloudAnswer answer = AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("x"), d); });
    EXPECT_FALSE(answer.ok) << c.server;
    EXPECT_EQ(answer.error, c.error) << c.server << ": " << answer.Describe();
    // The bound lies between the timeout of 300 ms and the slow server's 2 seconds, so passing it
    // shows that the timeout ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
        << c.server;
  }
}

// The identity id outlives the run, the credentials never reach the disk; an identity that the
// pool no longer knows, one of another pool or an unreadable file gives way to a new identity.
TEST(AwsCloudServiceTest, TheIdentityIsKeptAcrossRunsAndRenewedWhenRefused) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  testing_support::TempFolder data("pt-identity");
  CloudSettings settings = peers.Settings();
  settings.identityFile = (data / "cognito-identity.json").string();
  // One run of the game: a table call, then the identity it was made under.
  const auto identityOfARun = [&] {
    // The service lives only as long as this call, so nothing but the identity file connects one
    // run with the next. The table call goes first so that a refused identity has already been
    // replaced when the id is asked for.
    AwsCloudService cloud(settings);
    const CloudAnswer call = AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("x"), d); });
    EXPECT_TRUE(call.ok) << call.Describe();
    return AnswerOf([&](CloudDone d) { cloud.RequestIdentity(d); }).body.value("IdentityId", "");
  };
  // Reads the file afresh each time. With exceptions turned off, broken JSON becomes a discarded
  // value, which fails the comparison instead of throwing.
  const auto kept = [&] {
    return nlohmann::json::parse(testing_support::ReadWholeFile(settings.identityFile), nullptr,
                                 false);
  };
  const std::string first = identityOfARun();
  ASSERT_FALSE(first.empty());
  // Comparing the whole object means that any additional field, such as a credential, fails the
  // test.
  EXPECT_EQ(kept(),
            (nlohmann::json{{"identityPoolId", settings.identityPoolId}, {"identityId", first}}))
      << "the identity and its pool, nothing else";
  EXPECT_EQ(identityOfARun(), first) << "the next run goes on with it";

  // Both ids are well formed, so they cannot be turned down for their shape.
  const std::string unknown = "eu-central-1:11111111-1111-4111-8111-111111111111";
  const std::string otherPool = "eu-central-1:22222222-2222-4222-8222-222222222222";
  struct Case {
    const char* name;
    std::string file;
  };
  // The first row names the right pool, so only the pool itself can refuse the identity. The
  // second files a working identity under another pool, and it must not be reused even though it
  // would still be accepted. The third is cut off in the middle of the JSON.
  for (const Case& c :
       {Case{"unknown to the pool",
             nlohmann::json{{"identityPoolId", settings.identityPoolId}, {"identityId", unknown}}
                 .dump()},
        Case{"of another pool",
             nlohmann::json{{"identityPoolId", otherPool}, {"identityId", first}}.dump()},
        Case{"unreadable", "{\"identityId\": "}}) {
    // The temporary stream replaces the old content and closes at the end of the statement, so the
    // text is on disk before the next run opens the file.
    std::ofstream(settings.identityFile) << c.file;
    const std::string renewed = identityOfARun();
    EXPECT_FALSE(renewed.empty()) << c.name;
    EXPECT_NE(renewed, first) << c.name;
    EXPECT_NE(renewed, unknown) << c.name;
    EXPECT_EQ(kept().value("identityId", ""), renewed) << c.name << ": the new one is kept";
  }
}

// The slow server keeps the request open while the service is destroyed. The callback sets the
// flag for any answer, so even a failure reported on account of the shutdown would be noticed. The
// flag is declared outside the block because it must outlive the service.
TEST(AwsCloudServiceTest, AnswersNotYetDeliveredDieWithTheService) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  bool called = false;
  {
    CloudSettings settings = peers.Settings("slow");
    AwsCloudService cloud(settings);
    cloud.GetItem(kTable, Key("x"), [&](const CloudAnswer&) { called = true; });
  }
  // The condition never holds, so this pumps for the full 50 ms and gives a queued answer the
  // chance to run.
  testsupport::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
}

// A record our client writes reads back attribute for attribute through the official
// JavaScript client, and the other way round.
TEST(AwsCloudServiceTest, RecordsRoundTripWithTheOfficialJavaScriptClient) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  AwsCloudService cloud(peers.Settings());
  // The raw string keeps its backslashes, so the stored text contains the escape sequences
  // themselves and they must survive another round of JSON escaping. The BOOL attribute checks a
  // type other than a string.
  const nlohmann::json ours = {
      {"socialID", {{"S", "written-by-us"}}},
      {"lastSync", {{"S", "1/5/2026 9:07:03 AM"}}},
      {"data", {{"S", R"({"stringData":{"keys":["Username"],"values":["Zo\u00eb \"q\""]}})"}}},
      {"underage", {{"BOOL", false}}}};
  ASSERT_TRUE(AnswerOf([&](CloudDone d) { cloud.PutItem(kTable, ours, d); }).ok);
  // The key is JSON full of quotes, which the shell would strip without the quoting.
  const std::string read = RunInteropClient("get " + peers.Url("dynamodb") + " " + kTable + " " +
                                            ShellQuoted(Key("written-by-us").dump()));
  EXPECT_EQ(nlohmann::json::parse(read, nullptr, false), ours) << read;

  const nlohmann::json theirs = {{"socialID", {{"S", "written-by-js"}}},
                                 {"lastSync", {{"S", "12/24/2026 3:04:05 PM"}}},
                                 {"data", {{"S", "{\"intData\":{}}"}}},
                                 {"underage", {{"BOOL", true}}}};
  // The read below depends on this record, so the test stops if the client could not write it.
  ASSERT_EQ(RunInteropClient("put " + peers.Url("dynamodb") + " " + kTable + " " +
                             ShellQuoted(theirs.dump())),
            "ok");
  const CloudAnswer got =
      AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("written-by-js"), d); });
  ASSERT_TRUE(got.ok) << got.Describe();
  EXPECT_EQ(got.body["Item"], theirs);
}

}  // namespace
}  // namespace platform::cloud

namespace platform::cloud {
namespace {

// What the Cognito stand-in at `url` counted so far.
nlohmann::json StandinCounts(const std::string& url) {
  // An answer that is not JSON comes back as a discarded value instead of an exception.
  std::atomic<bool> never{false};
  const HttpResponse response = HttpPost(url + "/stats", {}, "{}", 1000, 3000, never);
  return nlohmann::json::parse(response.body, nullptr, false);
}

// Three calls on one service fetch credentials once when they last, and three times when each set
// is already close to its end. The service must be shared by the calls, since a new one would
// start without credentials and hide the reuse.
TEST(AwsCloudServiceTest, CredentialsAreRenewedOnlyWhenTheyAreAboutToExpire) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  struct Case {
    const char* cognito;
    int renewals;
  };
  // Stand-ins of this test's own: the counts of a shared one include other tests' calls.
  for (const Case c : {Case{"cognitoCounted", 1}, Case{"cognitoShort", 3}}) {
    CloudSettings settings = peers.Settings();
    settings.cognitoEndpoint = peers.Url(c.cognito);
    const int before =
        StandinCounts(settings.cognitoEndpoint).value("GetCredentialsForIdentity", 0);
    AwsCloudService cloud(settings);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(AnswerOf([&](CloudDone d) { cloud.GetItem(kTable, Key("x"), d); }).ok);
    }
    const int after = StandinCounts(settings.cognitoEndpoint).value("GetCredentialsForIdentity", 0);
    EXPECT_EQ(after - before, c.renewals) << c.cognito;
  }
}

}  // namespace
}  // namespace platform::cloud
