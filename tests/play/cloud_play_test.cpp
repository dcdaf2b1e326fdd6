#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/core/data.h"
#include "game/persistence/last_sync_text.h"
#include "game/persistence/player_data.h"
#include "platform/cloud/aws_cloud_service.h"
#include "tests/support/cloud_peers.h"
#include "tests/support/game_binary.h"

namespace {

using platform::cloud::CloudAnswer;
using platform::cloud::CloudDone;

// Waits, checking every few milliseconds, until `done` holds; false after `limit`.
template <typename Done>
bool WaitFor(Done done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The real game against the local cloud: a level played uploads the store under this install's
// identity; support then writes a newer record for that identity, and the running game takes it
// over and starts again from the loading scene with the new coins.
TEST(CloudPlay, ARecordChangedFromOutsideIsTakenOverByTheRunningGame) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  testing_support::TempFolder data("pt-cloud-play");
  testing_support::TempFolder settings("pt-cloud-settings");
  const platform::cloud::CloudSettings s = peers.Settings();
  std::ofstream(settings / "cloud.json") << nlohmann::json{{"region", s.region},
                                                           {"identityPoolId", s.identityPoolId},
                                                           {"dynamodbEndpoint", s.dynamodbEndpoint},
                                                           {"cognitoEndpoint", s.cognitoEndpoint}};
  // Ten frames a second keep the run cheap; the game's checks every 10 s are frames apart still.
  // The run is longer than the test ever waits: the test ends it once it has seen enough.
  testing_support::Program game(
      {"--headless", "--data-dir", data.path.string(), "--cloud",
       (settings / "cloud.json").string(), "--level", "W1R1L1", "--replay",
       PT_SOURCE_DIR "/assets/levels/w1/replays/W1R1L1.easy.json", "--fps", "10", "--seconds",
       "36000", "--verbose"},
      {PT_BINARY_PATH,
       {},
       {"SDL_VIDEODRIVER=dummy", "ALSOFT_DRIVERS=null", "PEBBLETREKS_REPORT_MENU=1"},
       120});

  platform::cloud::AwsCloudService support(peers.Settings());
  std::string device;
  // The install's identity, the first line of its file.
  ASSERT_TRUE(WaitFor([&] {
    std::ifstream(data / "device-id") >> device;
    return !device.empty();
  }));
  const auto record = [&]() -> std::optional<game::PlayerData> {
    const CloudAnswer answer = testsupport::AnswerOf([&](CloudDone d) {
      support.GetItem(game::PlayerData::TableName, game::PlayerData::Key(device), d);
    });
    if (!answer.ok || !answer.body.contains("Item")) return std::nullopt;
    return game::PlayerData::FromItem(answer.body["Item"]);
  };
  // The uploader's copy of the store once the level was finished.
  std::optional<game::Data> uploaded;
  ASSERT_TRUE(WaitFor([&] {
    const auto r = record();
    uploaded = r ? game::Data::FromJson(r->data) : std::nullopt;
    const int* cleared = uploaded ? uploaded->intData.Find("W1R1L1") : nullptr;
    return cleared && *cleared >= 1;
  })) << "no upload of the finished level under "
      << device << " (" << (uploaded ? uploaded->ToJson() : "none") << "); the game said:\n"
      << game.Err();
  ASSERT_NE(uploaded->intData.Find("Coins"), nullptr);
  EXPECT_GT(*uploaded->intData.Find("Coins"), 0) << "the level's coins were uploaded";
  uploaded->intData.Set("Coins", 777);
  // A player who had started the game before: the loading scene opens the menu, not world 1.
  uploaded->intData.Set("timesAppStarted", 3);
  const engine::DateTime later(
      engine::DateTime::UtcNow().Ticks() + 3600 * engine::DateTime::TicksPerSecond,
      engine::DateTimeKind::Utc);
  const game::PlayerData changed(device, game::FormatLastSync(later), uploaded->ToJson());
  // The game is held still while support writes, so its next check comes after the write.
  const auto supportWrites = [&] {
    kill(game.pid, SIGSTOP);
    const bool written = testsupport::AnswerOf([&](CloudDone d) {
                           support.PutItem(game::PlayerData::TableName, changed.ToItem(), d);
                         }).ok;
    kill(game.pid, SIGCONT);
    return written;
  };
  ASSERT_TRUE(supportWrites());
  const auto said = [&](const char* line) { return game.Err().find(line) != std::string::npos; };
  // The game says "menu active" once the menu has had a frame. A check's load and upload are two
  // requests: an upload already on its way when support wrote lands after the write, and
  // support writes again.
  EXPECT_TRUE(WaitFor([&] {
    if (game.Out().find("menu active") != std::string::npos) return true;
    if (said("Importing finished")) return false;
    const auto now = record();
    if (now && now->data != changed.data) {
      EXPECT_TRUE(supportWrites());
    }
    return false;
  })) << game.Err();
  kill(game.pid, SIGTERM);  // quits as a player would, writing the save file
  ASSERT_EQ(game.Wait(), 0) << game.Err();
  const std::string err = game.Err();
  EXPECT_NE(err.find("New data in Database! Can't save!"), std::string::npos) << err;
  EXPECT_NE(err.find("Import Data. Data was changed by dev or support"), std::string::npos) << err;
  EXPECT_NE(err.find("Importing finished"), std::string::npos) << err;
  const std::string out = game.Out();
  const auto summary = nlohmann::json::parse(out.substr(out.rfind('{')), nullptr, false);
  EXPECT_EQ(summary.value("coins", -1), 777) << out;
  EXPECT_EQ(summary.value("scene", -1), 1) << "started again from the loading scene into the menu";
  const auto identity = nlohmann::json::parse(
      testing_support::ReadWholeFile(data / "cognito-identity.json"), nullptr, false);
  EXPECT_FALSE(identity.value("identityId", "").empty()) << "the identity is kept for the next run";
}

}  // namespace
