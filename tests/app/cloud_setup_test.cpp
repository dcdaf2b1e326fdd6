#include "app/cloud_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/game_services_setup.h"
#include "platform/cloud/aws_cloud_service.h"
#include "platform/cloud/dynamo_leaderboards.h"
#include "platform/game_services/desktop_game_services.h"
#include "tests/support/cloud_peers.h"
#include "tests/support/game_fixture.h"

namespace {

using platform::cloud::CloudDone;
using platform::cloud::DynamoLeaderboards;

class CloudSetupTest : public testing_support::GameTest {
 protected:
  ~CloudSetupTest() override {
    app::RemoveCloud();
    app::RemoveGameServices();
    platform::MainThreadDispatcher::Instance().Clear();
  }

  // The cloud settings of the local servers, where the game looks for them by itself.
  void WriteCloudSettings(const testsupport::CloudPeers& peers) {
    const platform::cloud::CloudSettings s = peers.Settings();
    std::ofstream(folder / "cloud.json") << nlohmann::json{{"region", s.region},
                                                           {"identityPoolId", s.identityPoolId},
                                                           {"dynamodbEndpoint", s.dynamodbEndpoint},
                                                           {"cognitoEndpoint", s.cognitoEndpoint}};
  }

  // A player who was signed in when the game last ran, so no sign-in page is needed.
  std::string WriteSignedInPlayer() {
    std::random_device device;
    const std::string id = "setup" + std::to_string(device()) + std::to_string(device());
    platform::ServiceRecord record;
    record.profiles.push_back({id, "Ada", {}});
    record.signedIn = id;
    std::ofstream(folder / platform::DesktopGameServices::kFileName) << record.ToJson();
    return id;
  }

  bool Report(std::int64_t score) {
    std::optional<bool> ok;
    platform::GameServices::Current().ReportScore(score, "1_1",
                                                  [&](bool success, auto&) { ok = success; });
    EXPECT_TRUE(testsupport::PumpUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
};

// The game as the app wires it: with cloud settings, the scores of the installed game service
// reach the shared table; without the cloud they stay on this computer.
TEST_F(CloudSetupTest, ConfiguredCloudCarriesTheLeaderboardsOfTheGameService) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  WriteCloudSettings(peers);
  const std::string id = WriteSignedInPlayer();
  app::InstallGameServices();
  app::InstallCloud("");
  bool signedIn = false;
  platform::GameServices::Current().Authenticate([&](bool ok, auto&) { signedIn = ok; });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return signedIn; }));

  ASSERT_TRUE(Report(4321));
  platform::cloud::AwsCloudService reader(peers.Settings());
  const auto stored = [&] {
    const auto answer = testsupport::AnswerOf([&](CloudDone d) {
      reader.GetItem(DynamoLeaderboards::kTableName, DynamoLeaderboards::Key("race.1_1", id), d);
    });
    auto score = DynamoLeaderboards::ScoreOf(answer.body.value("Item", nlohmann::json()));
    return score ? score->value : -1;
  };
  EXPECT_EQ(stored(), 4321);

  app::RemoveCloud();
  ASSERT_TRUE(Report(1000));
  EXPECT_EQ(stored(), 4321) << "with the cloud removed, the board is this computer's again";
}

}  // namespace
