/*
 * Runs the cloud client and the sync manager against a local cloud, with a second client reading
 * and writing records from outside. Cloud answers come from another thread, so the tests alternate
 * between stepping frames and sleeping until a condition holds. One test follows an upload and
 * then the import of a newer record; the other points one service at an address that refuses, and
 * checks that the local store stays as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/persistence/last_sync_text.h"
#include "game/persistence/player_data_sync.h"
#include "game/persistence/sync_manager.h"
#include "platform/cloud/aws_cloud_service.h"
#include "tests/support/cloud_peers.h"
#include "tests/support/game_fixture.h"

namespace game {
namespace {

using platform::cloud::AwsCloudService;
using platform::cloud::CloudAnswer;
using platform::cloud::CloudDone;

// The cloud client and the sync manager in a running engine against the local cloud: what the
// uploader writes, and what the game does with a record changed from outside.
class CloudSyncTest : public testing_support::GameTest {
 protected:
  // The cloud is installed before the client component exists, and the object stays inactive until
  // the manager knows its client, so both wake fully connected. The only scene in the build list
  // counts its launches, which is how a restart of the game becomes visible.
  void Start(const testsupport::CloudPeers& peers) {
    engine::SceneManager::SetBuildList({{"Loading", [this](engine::Scene&) { ++launches; }}});
    PlayerDataSync::InstallCloud(std::make_shared<AwsCloudService>(peers.Settings()));
    reader = std::make_unique<AwsCloudService>(peers.Settings());
    engine::SceneObject& object = engine::SceneObject::Create("CloudSync");
    object.SetActive(false);
    auto& client = object.AddComponent<PlayerDataSync>();
    auto& sync = object.AddComponent<SyncManager>();
    sync.playerDataSync = client;
    object.SetActive(true);
  }

  // Frames of real time while the cloud answers on its own thread.
  template <typename Done>
  bool PlayUntil(Done done, int maxFrames = 3000) {
    // Each round sleeps at least half a millisecond, so the default limit gives the cloud 1.5 s or
    // more of real time. The condition is tested once more after the loop, so success in the last
    // frame still counts.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      // The game's dispatch system is not part of a test engine; run what it would run.
      platform::MainThreadDispatcher::Instance().RunPending();
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }

  // A failed request and a missing record both come back as nullopt, so a caller that needs the
  // record has to repeat the call until it has a value.
  std::optional<PlayerData> Record(const std::string& id) {
    const CloudAnswer answer = testsupport::AnswerOf(
        [&](CloudDone d) { reader->GetItem(PlayerData::TableName, PlayerData::Key(id), d); });
    if (!answer.ok || !answer.body.contains("Item")) return std::nullopt;
    return PlayerData::FromItem(answer.body["Item"]);
  }

  std::unique_ptr<AwsCloudService> reader;
  int launches = 0;
};

TEST_F(CloudSyncTest, TheUploaderMirrorsTheStoreAndTakesOverANewerRecordOfTheSameIdentity) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  Save::SetInt("Coins", 12);
  Start(peers);
  const std::string device = PlayerDataSync::GetDeviceID();
  ASSERT_TRUE(PlayUntil([&] { return PlayerDataSync::lastUserIDSync().has_value(); }))
      << "no upload within the first check";
  std::optional<PlayerData> uploaded;
  // The remembered identity does not prove that the record can be read yet, so the record itself
  // is awaited too.
  ASSERT_TRUE(PlayUntil([&] { return (uploaded = Record(device)).has_value(); }, 100));
  EXPECT_EQ(Data::FromJson(uploaded->data)->intData.Find("Coins") != nullptr, true);
  EXPECT_EQ(*Data::FromJson(uploaded->data)->intData.Find("Coins"), 12);
  EXPECT_TRUE(ParseLastSync(uploaded->lastSync)) << uploaded->lastSync;

  // Support gives the player coins: a newer record under the same identity.
  const auto later =
      engine::DateTime(engine::DateTime::UtcNow().Ticks() + 60 * engine::DateTime::TicksPerSecond,
                       engine::DateTimeKind::Utc);
  // The export covers the live store, so 99 is put in only for as long as it takes to build the
  // record and 12 is then restored. No frame runs in between, and a later 99 can only have come
  // from the cloud.
  Save::SetInt("Coins", 99);
  PlayerData changed(device, FormatLastSync(later), Save::TryExport());
  Save::SetInt("Coins", 12);
  ASSERT_TRUE(testsupport::AnswerOf([&](CloudDone d) {
                reader->PutItem(PlayerData::TableName, changed.ToItem(), d);
              }).ok);
  ASSERT_TRUE(PlayUntil([&] { return Save::GetInt("Coins") == 99; }));
  // The restart may come some frames after the imported value appears, hence a second wait.
  EXPECT_TRUE(PlayUntil([&] { return launches == 1; })) << "the import restarts the game";
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Log, "Import Data. Data was changed by dev or support"));
}

TEST_F(CloudSyncTest, AStoppedCloudIsLoggedAndThePlayGoesOn) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  Save::SetInt("Coins", 3);
  testsupport::CloudPeers refused = peers;
  // Only this one address is replaced; the other peers stay as they were.
  refused.peers["cognito"] = peers.Url("refused");
  Start(refused);
  ASSERT_TRUE(PlayUntil([&] { return log.Contains(engine::LogLevel::Log, "Client created"); }));
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.level == engine::LogLevel::Error && line.text.rfind("exception hit: ", 0) == 0;
  }));
  // The condition never holds, so this simply plays 700 frames, and the result is ignored on
  // purpose.
  PlayUntil([] { return false; }, 700);  // one periodic check
  EXPECT_EQ(Save::GetInt("Coins"), 3);
  EXPECT_EQ(launches, 0);
}

}  // namespace
}  // namespace game
