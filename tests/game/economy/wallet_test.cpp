/*
 * Checks the coin and sugar counts, the timed double coin boost, and the perk level that follows
 * from the sugar total. Much of the state passes through Save: tests store a boost end or a sugar
 * total first and create the component afterwards, because it picks these up on creation. They
 * then compare the component, the stored keys, the change events and the achievement counters.
 * Boost tests run the clock to just before and just after an expected moment.
 */
#include <gtest/gtest.h>

#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/economy/perk.h"
#include "game/economy/sugar_management.h"
#include "game/level/play_mode_switch.h"
#include "game/ranked/race_manager.h"
#include "game/services/achievement.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::CoinManagement;
using game::Save;
using game::SugarManagement;

class WalletTest : public testing_support::GameTest {
 protected:
  // The registry loads its stored counts before its first frame, as it does at start-up.
  void SetUp() override { Frames(1); }

  // Created while the fixture is constructed, so it already exists when SetUp runs the frame that
  // loads its counts.
  game::Achievement& achievements =
      SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  int TotalCoinsAchievement() const { return achievements.Total_Coins_Collected.value; }
  // Each call creates another wallet, so a test that needs the same one again keeps the reference.
  CoinManagement& Coins() { return SceneObject::Create("Coins").AddComponent<CoinManagement>(); }
  SugarManagement& Sugar() { return SceneObject::Create("Sugar").AddComponent<SugarManagement>(); }
  // Must run before the wallet is created. The offset is turned into ticks, so fractions such as
  // 30.9 s survive, and a negative value stores an end that has already passed.
  static void StoreBoostEnd(double secondsFromNow) {
    const auto now = engine::DateTime::UtcNow();
    const auto ticks = static_cast<std::int64_t>(secondsFromNow * engine::DateTime::TicksPerSecond);
    const engine::DateTime end(now.Ticks() + ticks, engine::DateTimeKind::Utc);
    Save::SetLong("DoubleCoinBoost", end.ToBinary());
  }
};

TEST_F(WalletTest, FreshSaveIsEmpty) {
  auto& coins = Coins();
  auto& sugar = Sugar();
  EXPECT_EQ(coins.GetCount(), 0);
  EXPECT_EQ(sugar.GetCount(), 0);
  EXPECT_FALSE(coins.doubleCoinBoost);
  // With no boost stored, the latest boost date is about the current time; the 2 s tolerance
  // covers the time between the two clock reads.
  const auto latest = coins.GetLatestBoostDate();
  EXPECT_NEAR(static_cast<double>(latest.Ticks() - engine::DateTime::UtcNow().Ticks()), 0,
              2.0 * engine::DateTime::TicksPerSecond);
  EXPECT_FALSE(Save::HasKey("Perk-Money"));
  EXPECT_EQ(CoinManagement::Instance(), &coins);
}

TEST_F(WalletTest, ChargesGoNegativeWithoutTouchingTheAchievement) {
  auto& coins = Coins();
  coins.AddCoins(20);
  int changes = 0;
  // Subscribed after the first 20 coins, so the one change counted belongs to the charge: 20 - 50
  // = -30, while the achievement stays at 20.
  coins.OnCoinsChanged.Subscribe([&] { ++changes; });
  coins.AddCoins(-50);
  EXPECT_EQ(coins.GetCount(), -30);
  EXPECT_EQ(Save::GetInt("Coins"), -30);
  EXPECT_EQ(TotalCoinsAchievement(), 20);
  EXPECT_EQ(changes, 1);
}

TEST_F(WalletTest, BoostedCoinPaysAgainAfterAFractionOfARealSecond) {
  StoreBoostEnd(600);
  auto& coins = Coins();
  ASSERT_TRUE(coins.doubleCoinBoost);
  engine::Time::SetTimeScale(0);  // the second payout counts real time
  coins.CollectCoin(2);
  EXPECT_EQ(coins.GetCount(), 2);
  // The second payout lies between 0.1 s and 0.2 s: the count is still 2 here and 4 after the next
  // step. The achievement counts both payouts.
  driver.RunSeconds(0.1);
  EXPECT_EQ(coins.GetCount(), 2);
  driver.RunSeconds(0.1);
  EXPECT_EQ(coins.GetCount(), 4);
  EXPECT_EQ(TotalCoinsAchievement(), 4);
}

TEST_F(WalletTest, ExtendingARunningBoostAddsItsTimeAndEndsOnce) {
  StoreBoostEnd(60);
  auto& coins = Coins();
  int changes = 0;
  coins.OnDoubleCoinBoostChanged.Subscribe([&] { ++changes; });
  coins.SetDoubleCoinBoost(std::chrono::minutes(3));
  const auto end = engine::DateTime::FromBinary(Save::GetLong("DoubleCoinBoost"));
  const double secondsAhead =
      static_cast<double>(end.Ticks() - engine::DateTime::UtcNow().Ticks()) /
      engine::DateTime::TicksPerSecond;
  // 60 s left plus 3 minutes makes 240 s from now.
  EXPECT_NEAR(secondsAhead, 240, 2);
  EXPECT_EQ(changes, 1);
  // Far beyond the original end at 60 s, so an end routine left over from before the extension
  // would have switched the boost off by now. The next 20 s pass the new end at 240 s.
  driver.RunSeconds(230);
  EXPECT_TRUE(coins.doubleCoinBoost);
  driver.RunSeconds(20);
  EXPECT_FALSE(coins.doubleCoinBoost);
  EXPECT_EQ(changes, 2) << "only the rescheduled end routine runs";
}

TEST_F(WalletTest, StoredBoostIsRestoredWhenTheWalletIsEnabled) {
  StoreBoostEnd(-5);
  EXPECT_FALSE(Coins().doubleCoinBoost);
  StoreBoostEnd(30);
  auto& coins = Coins();
  int changes = 0;
  // Subscribed after the boost was restored, so the single change counted is its end.
  coins.OnDoubleCoinBoostChanged.Subscribe([&] { ++changes; });
  EXPECT_TRUE(coins.doubleCoinBoost);
  driver.RunSeconds(31);
  EXPECT_FALSE(coins.doubleCoinBoost);
  EXPECT_EQ(changes, 1);
}

// The boost ends at its stored instant, not at the whole second before it: restored with 30.9 s
// left, or extended by a minute with 10.9 s left, it still runs 0.4 s before its end.
TEST_F(WalletTest, BoostRunsToItsEndToTheFractionOfASecond) {
  struct Case {
    const char* name;
    double storedAhead;
    bool extend;
    double end;
  };
  for (const Case c : {Case{"restored", 30.9, false, 30.9}, Case{"extended", 10.9, true, 70.9}}) {
    SCOPED_TRACE(c.name);
    StoreBoostEnd(c.storedAhead);
    auto& coins = Coins();
    if (c.extend) coins.SetDoubleCoinBoost(std::chrono::minutes(1));
    // For the restored case this runs to 30.5 s and the next step to 31.2 s, around the end at
    // 30.9 s; the extended case runs to 70.5 s and 71.2 s around 70.9 s.
    driver.RunSeconds(c.end - 0.4);
    EXPECT_TRUE(coins.doubleCoinBoost) << "ended early";
    driver.RunSeconds(0.7);
    EXPECT_FALSE(coins.doubleCoinBoost);
    // The frame lets the destruction finish, so this wallet is gone before the next case stores
    // its own boost end.
    SceneObject::Destroy(&coins.gameObject());
    Frames(1);
  }
}

TEST_F(WalletTest, SugarMarksAndCollecting) {
  auto& sugar = Sugar();
  int changes = 0;
  sugar.OnCountChanged.Subscribe([&] { ++changes; });
  // The level's key moves from 1, registered, to 2, collected. Registering raises no change event,
  // since the total at the end is one.
  sugar.SetKeyAsRegistered("W1R1L1");
  EXPECT_TRUE(SugarManagement::IsKeyRegistered("W1R1L1"));
  EXPECT_EQ(Save::GetInt("W1R1L1-Sugar"), 1);
  sugar.CollectOne("W1R1L1");
  EXPECT_TRUE(SugarManagement::IsKeyCollected("W1R1L1"));
  EXPECT_EQ(sugar.GetCount(), 1);
  EXPECT_TRUE(achievements.New_Item_Sugar.achieved);
  EXPECT_EQ(achievements.Total_Sugar_Collected.value, 1);
  // Neither a second collection nor a late registration may move the mark back from 2 or add to
  // the count.
  sugar.CollectOne("W1R1L1");
  sugar.SetKeyAsRegistered("W1R1L1");
  EXPECT_EQ(sugar.GetCount(), 1) << "a collected level is ignored";
  EXPECT_EQ(Save::GetInt("W1R1L1-Sugar"), 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(WalletTest, MoneyPerkFollowsTheSugarTotal) {
  // The pairs sit on both sides of the steps and fit level = sqrt(total / 2) rounded down: 49
  // gives about 4.9, so 4, and 50 gives exactly 5.
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {7, 1}, {8, 2}, {49, 4}, {50, 5}};
  for (auto [total, level] : cases) {
    // Without this, the perk level stored by the previous pass would still be there when the next
    // total is tried.
    Save::RemoveAllKeys();
    Save::SetInt("Sugar", total);
    Sugar();  // recomputes the perk from the stored total when created
    EXPECT_EQ(Save::GetInt("Perk-Money"), level) << total << " sugar";
    // Level 0 leaves the key absent instead of storing a 0.
    EXPECT_EQ(Save::HasKey("Perk-Money"), level > 0) << total << " sugar";
  }
}

TEST_F(WalletTest, SugarOnlyInHardModeOutsideRaces) {
  EXPECT_FALSE(SugarManagement::SugarIsAviable());
  game::PlayModeSwitch::playMode = game::PlayMode::hard;
  EXPECT_TRUE(SugarManagement::SugarIsAviable());
  // Hard mode is still on here, so the race alone turns sugar off again.
  SceneObject::Create("Race").AddComponent<game::RaceManager>().racingMode = true;
  EXPECT_FALSE(SugarManagement::SugarIsAviable());
}

TEST_F(WalletTest, PerkPanelTexts) {
  // Level 3 points to 32 sugar, which is 2 * 4 * 4, the total where level 4 begins; level 5 is the
  // last and names no total.
  const std::tuple<int, const char*, const char*> cases[] = {{0, "Level 0", "Next after 2 Sugar"},
                                                             {3, "Level 3", "Next at 32 Sugar"},
                                                             {5, "Level 5", "Final Level"}};
  for (auto [level, levelText, nextText] : cases) {
    Save::SetInt("Perk-Money", level);
    auto& perk = SceneObject::Create("Perk").AddComponent<game::PerkMoney>();
    Frames(1);
    EXPECT_EQ(perk.textLevel, levelText);
    EXPECT_EQ(perk.textNext, nextText);
  }
}

}  // namespace
