#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/asset_path.h"
#include "platform/purchases/desktop_purchases.h"
#include "tests/support/game_binary.h"

namespace {

using testing_support::RunProgram;

class Confirm : public platform::PurchaseViews {
 public:
  void ShowConfirmation(const platform::Product&, std::function<void(bool)> answer) override {
    answer(true);
  }
};

nlohmann::json Summary(const std::string& out) {
  return nlohmann::json::parse(out.substr(out.rfind('{')), nullptr, false);
}

// A buyer confirms a coin pack and the process dies right after the purchase was recorded,
// before anything was paid. The game started again pays the pack once; the start after that
// pays nothing more.
TEST(PurchaseCrash, APurchaseKilledBeforeItsPayoutIsPaidOnceAfterTheRestart) {
  testing_support::TempFolder data("pt-purchase");
  std::string error;
  auto catalogue =
      platform::PurchaseCatalogue::Load(game::AssetPath::Of("purchases/products.json"), error);
  ASSERT_TRUE(catalogue) << error;
  const pid_t buyer = fork();
  if (buyer == 0) {
    setenv("PT_PURCHASE_DIE_AFTER_RECORD", "1", 1);
    platform::DesktopPurchases store(data.path.string(), *catalogue);
    store.SetViews(std::make_unique<Confirm>());
    store.Purchase("pt.coins_1000");
    _exit(0);  // not reached: the purchase dies once recorded
  }
  int status = 0;
  waitpid(buyer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 70) << "the buyer died between recording and paying";
  std::ifstream record(data.path / platform::DesktopPurchases::kFileName);
  const nlohmann::json ledger = nlohmann::json::parse(record, nullptr, false);
  ASSERT_EQ(ledger["transactions"].size(), 1u);
  EXPECT_FALSE(ledger["transactions"][0]["finished"]);

  const std::vector<std::string> args = {
      "--headless", "--data-dir", data.path.string(), "--level", "W1R1L1", "--frames", "30"};
  const testing_support::ProgramOptions options{
      PT_BINARY_PATH, {}, {"PT_PURCHASE_DIE_AFTER_RECORD"}, 120};
  const auto first = RunProgram(args, options);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Summary(first.out).value("coins", -1), 1000) << first.out;
  const auto second = RunProgram(args, options);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Summary(second.out).value("coins", -1), 0) << second.out;
}

}  // namespace
