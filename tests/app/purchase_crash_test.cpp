#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/application.h"
#include "game/core/save.h"
#include "game/level/loading_scene.h"
#include "platform/purchases/desktop_purchases.h"
#include "tests/support/game_binary.h"
#include "tests/support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Program;
using testing_support::ReadWholeFile;
using testing_support::RunProgram;

nlohmann::json Summary(const std::string& out) {
  const auto brace = out.rfind('{');
  return nlohmann::json::parse(brace == std::string::npos ? "" : out.substr(brace), nullptr, false);
}

// Checks every millisecond until `ready` holds; false after 30 s.
bool WaitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 30000; ++i) {
    if (ready()) return true;
    usleep(1000);
  }
  return false;
}

class PurchaseCrash : public testing_support::GameTest {
 protected:
  // A data folder of a game launched once before, so every run below opens the menu (where no
  // level coins mix with the purchase's) instead of the first trek.
  fs::path LaunchedOnce(const std::string& name) {
    const fs::path data = folder / name;
    fs::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    game::Save::ResetStaticsForTesting();
    game::Save::SetInt(game::LoadingScene::TimesAppStartedKey, 1);
    game::Save::WriteNow();
    game::Save::ResetStaticsForTesting();
    engine::Application::SetPersistentDataPath(folder.string());
    return data;
  }
  static int CoinsPaidByARun(const fs::path& data) {
    const auto run = RunProgram({"--headless", "--data-dir", data.string(), "--seconds", "2.5"},
                                {PT_BINARY_PATH, {}, {}, 120});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Summary(run.out).value("coins", -1);
  }
};

// The buyer's game is killed with a signal while it buys a coin pack: once right after the
// purchase was recorded, and once while the pack's coins fly into the wallet (its mark and
// debt saved, the wallet not yet paid). Each time the game started again pays the pack once,
// and the start after that pays nothing more.
TEST_F(PurchaseCrash, AGameKilledDuringAPurchasePaysItOnceAfterTheRestart) {
  struct KillPoint {
    const char* name;
    // Whether the killed run has come as far as the moment to kill it.
    std::function<bool(const fs::path& data, const std::string& savedBefore)> reached;
  };
  const KillPoint points[] = {
      {"recorded",
       [](const fs::path& data, const std::string&) {
         return fs::exists(data / platform::DesktopPurchases::kFileName);
       }},
      {"coins flying",
       [](const fs::path& data, const std::string& savedBefore) {
         return ReadWholeFile(data / "data.dat") != savedBefore;
       }},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.name);
    const fs::path data = LaunchedOnce(point.name);
    const std::string savedBefore = ReadWholeFile(data / "data.dat");
    {
      Program buyer(
          {"--headless", "--data-dir", data.string(), "--buy", "pt.coins_1000", "--seconds", "120"},
          {PT_BINARY_PATH, {}, {}, 120});
      ASSERT_TRUE(WaitFor([&] { return point.reached(data, savedBefore); }));
      kill(buyer.pid, SIGKILL);
      buyer.Wait();
      ASSERT_TRUE(buyer.Signalled()) << buyer.Err();
    }
    const nlohmann::json ledger = nlohmann::json::parse(
        std::ifstream(data / platform::DesktopPurchases::kFileName), nullptr, false);
    ASSERT_EQ(ledger["transactions"].size(), 1u);

    EXPECT_EQ(CoinsPaidByARun(data), 1000) << "the kill came after the payment, or it was lost";
    EXPECT_EQ(CoinsPaidByARun(data), 0) << "paid again";
  }
}

}  // namespace
