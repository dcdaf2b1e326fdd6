/*
 * Times a save check as a round trip: read the player's record, decide whether the local store
 * must go up, and write it if so. The requests are asynchronous, so each iteration starts one and
 * then pumps the main thread dispatcher until a callback sets its done flag. The same loop
 * measures how long the main thread is held up at a time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "bench/bench_check.h"
#include "game/persistence/last_sync_text.h"
#include "game/persistence/player_data.h"
#include "game/persistence/sync_flows.h"
#include "platform/cloud/aws_cloud_service.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;

// A save store of a player well into the game: 400 ints, 20 floats and 20 strings.
std::string PlayedStore(int coins) {
  nlohmann::json ints = {{"keys", {"Coins"}}, {"values", {coins}}};
  // With Coins this makes 400 ints; the level keys run from W1R1L0 (i = 0) to W8R1L48 (i = 398).
  for (int i = 0; i < 399; ++i) {
    ints["keys"].push_back("W" + std::to_string(i / 50 + 1) + "R1L" + std::to_string(i % 50));
    ints["values"].push_back(i % 3);
  }
  nlohmann::json floats = {{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}};
  // Copied while both arrays are still empty, so the strings start with the same shape.
  nlohmann::json strings = floats;
  for (int i = 0; i < 20; ++i) {
    floats["keys"].push_back("F" + std::to_string(i));
    floats["values"].push_back(i * 0.5);
    strings["keys"].push_back("S" + std::to_string(i));
    strings["values"].push_back("value " + std::to_string(i));
  }
  return nlohmann::json{{"intData", ints}, {"floatData", floats}, {"stringData", strings}}.dump();
}

// One periodic check against the local cloud (scripts/cloud-peers; PT_CLOUD_PEERS names its
// peers.json): load the record, compare it with the store, upload the changed store. The main
// thread runs frames meanwhile; "longest_frame_ms" is the longest of them, answers included.
void BM_OneSyncCheck(benchmark::State& state) {
  const char* peersFile = std::getenv("PT_CLOUD_PEERS");
  if (peersFile == nullptr) {
    // Skipping here leaves the flag behind AnyFailed unset, so a missing local cloud does not fail
    // the whole run.
    state.SkipWithError(
        "the local cloud is not running: start scripts/cloud-peers DIR and set "
        "PT_CLOUD_PEERS=DIR/peers.json");
    return;
  }
  std::ifstream in(peersFile);
  const auto peers = nlohmann::json::parse(in, nullptr, false);
  platform::cloud::CloudSettings settings;
  settings.region = peers.value("region", "");
  settings.identityPoolId = peers.value("identityPoolId", "");
  settings.dynamodbEndpoint = peers.value("dynamodb", "");
  settings.cognitoEndpoint = peers.value("cognito", "");
  platform::cloud::AwsCloudService cloud(settings);
  auto& dispatcher = platform::MainThreadDispatcher::Instance();
  const std::string id = "bench-player";
  int coins = 0;
  double longestFrame = 0;
  for (auto _ : state) {
    bool done = false;
    // The coin count rises with each iteration, so the store differs from the one uploaded just
    // before under the same id and the check has something to write.
    std::string store = PlayedStore(++coins);
    cloud.GetItem(game::PlayerData::TableName, game::PlayerData::Key(id),
                  [&](const platform::cloud::CloudAnswer& answer) {
                    std::optional<game::PlayerData> record;
                    if (answer.body.contains("Item")) {
                      record = game::PlayerData::FromItem(answer.body["Item"]);
                    }
                    const auto now = engine::DateTime::UtcNow();
                    const bool newer =
                        game::GetSyncStatus(record, now) == game::SyncStatus::NewDataInDatabase;
                    // Newer data in the database or an equal store ends the check without an
                    // upload; with no record there is nothing to compare, so only the status can
                    // stop it.
                    if (newer || (record && game::SameStoreContent(record->data, store))) {
                      done = true;
                      return;
                    }
                    const game::PlayerData upload(id, game::FormatLastSync(now), store);
                    cloud.PutItem(game::PlayerData::TableName, upload.ToItem(),
                                  [&](const platform::cloud::CloudAnswer&) { done = true; });
                  });
    // The callbacks hold references to this iteration's locals, so the loop must not leave before
    // the last one has set done.
    while (!done) {
      const auto start = Clock::now();
      dispatcher.RunPending();
      // Only the dispatcher's work counts as a frame; the sleep below is left out.
      longestFrame = std::max(
          longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  state.counters["longest_frame_ms"] = longestFrame;
}
// Wall time, because a check mostly waits for answers and CPU time would miss that.
BENCHMARK(BM_OneSyncCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
