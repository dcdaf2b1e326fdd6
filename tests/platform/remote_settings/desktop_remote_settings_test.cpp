/*
 * Drives DesktopRemoteSettings against local HTTP servers and checks what it serves, caches and
 * reports. A test writes cloud.json, starts a service on it and asks for a refresh; the outcome
 * arrives through Completed as (fromServer, changed, status) while the test runs the main thread's
 * queue. The cache file outlives the service, so a second one can start from it. Folder, log and
 * last completion belong to the fixture, so no test sees another's.
 */
#include "platform/remote_settings/desktop_remote_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <tuple>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::LoopbackHttpServer;

constexpr const char* kDocument =
    R"({"News1":"Winter treks are open","Event2":"Coin rain~Double coins~90.7",)"
    R"("Event1":"Daily treat~Come back~0.5"})";

class RemoteSettingsTest : public ::testing::Test {
 protected:
  RemoteSettingsTest() { engine::Application::SetPersistentDataPath(data.path.string()); }
  // The dispatcher is shared by the whole process, so work still queued is dropped here before it
  // can run in a later test.
  ~RemoteSettingsTest() override { MainThreadDispatcher::Instance().Clear(); }

  // Replaces the whole settings file, so call it before Start(), which hands the file's path to
  // the service.
  void PointAt(const std::string& url) {
    std::ofstream(data / "cloud.json") << nlohmann::json{{"remoteSettingsUrl", url}}.dump();
  }
  std::unique_ptr<DesktopRemoteSettings> Start() {
    auto service = std::make_unique<DesktopRemoteSettings>((data / "cloud.json").string());
    // The handler writes into the fixture, so the service must not outlive it; the tests hold
    // theirs in a local, which goes first.
    service->Completed.Subscribe([this](bool fromServer, bool changed, int status) {
      completion = std::make_tuple(fromServer, changed, status);
    });
    return service;
  }
  // Refreshes and runs the main thread's queue until the refresh has ended.
  std::tuple<bool, bool, int> Refresh(DesktopRemoteSettings& service) {
    // Without the reset, the result of an earlier refresh would end the loop at once and be
    // returned as this one's.
    completion.reset();
    service.ForceRefresh();
    // At most 2000 rounds of at least 2 ms, so a refresh that never completes fails after some
    // four seconds instead of hanging.
    for (int i = 0; i < 2000 && !completion; ++i) {
      MainThreadDispatcher::Instance().RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(completion) << "the refresh never ended";
    // Status -1 matches no expectation in these tests, so a refresh that timed out also fails the
    // caller's comparison.
    return completion.value_or(std::make_tuple(false, false, -1));
  }
  nlohmann::json Cache() const {
    // With exceptions off, a missing or broken cache file parses to a discarded value instead of
    // throwing.
    return nlohmann::json::parse(testing_support::ReadWholeFile(data / "remote_settings.json"),
                                 nullptr, false);
  }

  // Searches everything logged since the last Clear(), so a test that expects several warnings in
  // turn has to clear between them.
  bool Warned(const std::string& part) const {
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find(part) != std::string::npos)
        return true;
    return false;
  }

  testing_support::TempFolder data{"pt-remote"};
  engine::LogCapture log;
  std::optional<std::tuple<bool, bool, int>> completion;
};

TEST_F(RemoteSettingsTest, AFetchedDocumentGivesItsKeysInOrderAndIsCachedWithItsTime) {
  LoopbackHttpServer server;
  server.Answer(200, kDocument);
  PointAt(server.Url("/settings.json"));
  auto service = Start();
  EXPECT_TRUE(service->GetKeys().empty());
  EXPECT_EQ(Refresh(*service), std::make_tuple(true, true, 200));
  // The document's own order, not a sorted one: Event2 stands before Event1.
  EXPECT_EQ(service->GetKeys(), (std::vector<std::string>{"News1", "Event2", "Event1"}));
  EXPECT_EQ(service->GetString("Event2", ""), "Coin rain~Double coins~90.7");
  EXPECT_EQ(service->GetString("Missing", "none"), "none");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].path, "/settings.json");
  const nlohmann::json cache = Cache();
  EXPECT_EQ(cache["settings"]["News1"], "Winter treks are open");
  EXPECT_EQ(cache["fetchedAt"], service->FetchedAt());
  // The time differs on each run, so only the length of its form, 16 characters, is compared.
  EXPECT_EQ(service->FetchedAt().size(), std::string("20261226T011500Z").size());
  // The same document again: fetched, but nothing changed.
  EXPECT_EQ(Refresh(*service), std::make_tuple(true, false, 200));
}

TEST_F(RemoteSettingsTest, AnOfflineStartUsesTheCache) {
  {
    // This block ends the service and the server but leaves cloud.json and the cache in the folder
    // for the second start.
    LoopbackHttpServer server;
    server.Answer(200, kDocument);
    PointAt(server.Url("/settings.json"));
    auto service = Start();
    Refresh(*service);
  }
  // The server is gone: its port refuses the connection.
  auto service = Start();
  EXPECT_EQ(service->GetString("News1", ""), "Winter treks are open") << "before any refresh";
  // Status 0 stands for a fetch that got no HTTP answer at all.
  EXPECT_EQ(Refresh(*service), std::make_tuple(false, false, 0));
  EXPECT_EQ(service->GetKeys().size(), 3u);
  EXPECT_TRUE(Warned("those of " + service->FetchedAt() + " stay"));
}

TEST_F(RemoteSettingsTest, ARefusedDocumentKeepsTheCache) {
  LoopbackHttpServer server;
  server.Answer(200, kDocument);
  PointAt(server.Url("/settings.json"));
  auto service = Start();
  Refresh(*service);
  const std::string cached = testing_support::ReadWholeFile(data / "remote_settings.json");
  struct Case {
    int status;
    std::string body;
    const char* says;
    int completes;  // the status the completion reports: 0 when the answer was cut off
  };
  // Each body fails for one reason only. The oversized one is valid JSON, 12 bytes over the limit
  // with its braces, key and quotes, and the 503 carries a usable document, so only the status can
  // refuse it.
  const Case cases[] = {
      {200, "not json", "not a JSON object", 200},
      {200, R"(["News1"])", "not a JSON object", 200},
      {200, R"({"News1":{"text":"nested"}})", "\"News1\" is not a text", 200},
      {200, "{\"News1\":\"" + std::string(DesktopRemoteSettings::kMaxDocumentBytes, 'x') + "\"}",
       "larger than", 0},
      {503, R"({"News1":"from a failing server"})", "status 503", 503},
  };
  for (const Case& c : cases) {
    server.Answer(c.status, c.body);
    // The first two cases expect the same warning, so the first one's line would otherwise satisfy
    // the second.
    log.Clear();
    EXPECT_EQ(Refresh(*service), std::make_tuple(false, false, c.completes)) << c.says;
    EXPECT_TRUE(Warned(c.says)) << c.says;
    EXPECT_EQ(service->GetString("News1", ""), "Winter treks are open") << c.says;
    EXPECT_EQ(testing_support::ReadWholeFile(data / "remote_settings.json"), cached) << c.says;
  }
}

TEST_F(RemoteSettingsTest, NothingIsFetchedWithoutAUsableAddress) {
  LoopbackHttpServer server;
  // The three files give no address, an address that is not a text, and a plain http address on a
  // remote host.
  for (const std::string& settings :
       {std::string("{}"), nlohmann::json{{"remoteSettingsUrl", 42}}.dump(),
        nlohmann::json{{"remoteSettingsUrl", "http://example.com/settings.json"}}.dump()}) {
    std::ofstream(data / "cloud.json") << settings;
    auto service = Start();
    completion.reset();
    service->ForceRefresh();
    MainThreadDispatcher::Instance().RunPending();
    EXPECT_FALSE(completion) << settings;
    EXPECT_TRUE(service->GetKeys().empty()) << settings;
  }
  // The log is not cleared between the settings, so one such warning from the loop is enough.
  EXPECT_TRUE(Warned("must be an https address"));
  EXPECT_TRUE(server.Requests().empty());
}

// The refresh returns at once and the main thread goes on; quitting cancels the fetch.
TEST_F(RemoteSettingsTest, AServerThatNeverAnswersHoldsUpNothing) {
  testing_support::SilentLoopbackServer silent;
  // A timeout of 60 s is far longer than the test, so it cannot be what ends the fetch.
  std::ofstream(data / "cloud.json")
      << nlohmann::json{{"remoteSettingsUrl", silent.Url()}, {"requestTimeoutMs", 60000}}.dump();
  auto service = Start();
  service->ForceRefresh();
  for (int frame = 0; frame < 30; ++frame) MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(completion);
  service.reset();
  // Runs whatever the service may have queued before it went; a completion delivered now would
  // show up in the fixture.
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(completion) << "an answer after the service went";
}

}  // namespace
}  // namespace platform
