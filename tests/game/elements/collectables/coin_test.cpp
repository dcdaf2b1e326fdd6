/*
 * Drives coins through their whole life: the value and tint drawn when a coin is enabled, the
 * contact that pays into the wallet, the bursts shown on the character, and the spin that must
 * match the value. The fixture routes one-shot sounds into a list and builds its wallet on first
 * use. Most tests skip physics by calling a component's trigger handler directly, then run the
 * driver to let delayed payments arrive. Coins are wired while switched off, because switching
 * them on is what draws the value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/sprite_animation.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_hooks.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/elements/collectables/coin.h"
#include "game/elements/collectables/coin_animation.h"
#include "game/elements/collectables/coin_spin.h"
#include "tests/game/elements/element_fixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using game::Coin;
using game::CoinAnimation;

class CoinTest : public element_test::ElementTest {
 protected:
  CoinTest() {
    // The hook is global while the lambda captures this fixture, so a recorded sound always lands
    // in the list of the test that is running.
    game::SoundHooks::playWorldOneShot = [this](const std::string& name) {
      sounds.push_back(name);
    };
  }

  // A coin built switched off, so its renderer is wired before its first enabling draws.
  Coin& MakeCoin(Vector2 at = {0, 0}) {
    // The area is created active, so it is switched off before Coin is added; otherwise the coin
    // could be enabled while spriteRenderer is still unset.
    SceneObject& o = Area("Coin", at, {0.8f, 0.8f});
    o.SetActive(false);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    Coin& coin = o.AddComponent<Coin>();
    coin.spriteRenderer = &renderer;
    o.SetActive(true);
    return coin;
  }

  game::CoinManagement& Wallet() {
    // Created on first call, so a bare Wallet() statement in a test is there for its side effect:
    // the wallet then exists before the coin does.
    if (!wallet) wallet = &SceneObject::Create("Wallet").AddComponent<game::CoinManagement>();
    return *wallet;
  }

  void Take(Coin& coin, game::Player& character) {
    // Child 0 is the "Body" part that FakeCharacter adds, which holds the collider. The handler is
    // called directly, so the character may stand 20 units from the coin and no physics step is
    // needed.
    engine::ComponentCalls::TriggerEnter(
        coin, *character.gameObject().GetChild(0).GetComponent<engine::Collider2D>());
  }

  game::CoinManagement* wallet = nullptr;
  std::vector<std::string> sounds;
};

// One combination of upgrades with the shares of fives and twos it should give, as fractions of
// all coins drawn. What is left over is the share of plain coins.
struct ShareCase {
  bool permanent;
  int perk;
  double worth5;
  double worth2;
};

class CoinShares : public CoinTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(CoinShares, FollowThePermanentBoostAndTheMoneyPerk) {
  const ShareCase c = GetParam();
  game::Save::SetBool("PermanentCoinBoost", c.permanent);
  game::Save::SetInt("Perk-Money", c.perk);
  // A fixed seed makes the counted shares the same on every run, so the tolerance below cannot
  // fail by chance from one run to the next.
  engine::Random::InitState(7);
  const int n = 2000;
  int five = 0, two = 0, one = 0;
  for (int i = 0; i < n; ++i) {
    Coin& coin = MakeCoin();
    const Color tint = coin.spriteRenderer->color;
    if (coin.value == 5) {
      ++five;
      EXPECT_EQ(tint, Coin::kRedTint);
    } else if (coin.value == 2) {
      ++two;
      EXPECT_EQ(tint, Coin::kCyanTint);
    } else {
      ++one;
      EXPECT_EQ(tint, Color::white());
    }
    // Removed at once, without waiting for a frame, so 2000 coins do not pile up in the scene.
    SceneObject::DestroyImmediate(&coin.gameObject());
  }
  // For a share of 0.5 over 2000 draws the standard deviation is sqrt(0.25 / 2000), about 0.011,
  // so 0.035 allows roughly three of them. Lowering n calls for a wider tolerance.
  EXPECT_NEAR(five / double(n), c.worth5, 0.035);
  EXPECT_NEAR(two / double(n), c.worth2, 0.035);
  EXPECT_EQ(one + two + five, n);
}

// The shares show the order of the draw: the five comes first with 0.4, and the perk then acts on
// the rest. Perk 5 gives 0.5 alone, but with the boost it gives 0.5 * (1 - 0.4) = 0.3. Perk 2
// gives 0.2, so each level adds a tenth.
INSTANTIATE_TEST_SUITE_P(Boosts, CoinShares,
                         ::testing::Values(ShareCase{false, 0, 0, 0}, ShareCase{false, 5, 0, 0.5},
                                           ShareCase{true, 0, 0.4, 0}, ShareCase{true, 5, 0.4, 0.3},
                                           ShareCase{false, 2, 0, 0.2}));

TEST_F(CoinTest, AnUpgradedCoinKeepsItsWorthWhenReEnabledWithoutTheBoost) {
  game::Save::SetBool("PermanentCoinBoost", true);
  engine::Random::InitState(1);
  Coin* red = nullptr;
  // With the boost a five has a share of 0.4, so the loop ends after a few coins; the ones passed
  // over simply stay in the scene.
  while (!red) {
    Coin& coin = MakeCoin();
    if (coin.value == 5) red = &coin;
  }
  // Without boost and perk a fresh draw cannot give a five, so a five after re-enabling proves
  // that the value was kept and not drawn again.
  game::Save::SetBool("PermanentCoinBoost", false);
  red->gameObject().SetActive(false);
  red->gameObject().SetActive(true);
  EXPECT_EQ(red->value, 5);
  EXPECT_EQ(red->spriteRenderer->color, Coin::kRedTint);
}

TEST_F(CoinTest, TheFlameFollowsTheDoubleCoinBoost) {
  Wallet();
  Coin& coin = MakeCoin();
  SceneObject& flame = SceneObject::Create("Flame", &coin.gameObject());
  coin.flame = &flame;
  // The flame was attached after the coin had been enabled, so the check is run by hand to bring
  // it to the current state, which is off.
  coin.CheckForCoinBoost();
  EXPECT_FALSE(flame.activeSelf());
  Wallet().SetDoubleCoinBoost(std::chrono::seconds(60));
  EXPECT_TRUE(flame.activeSelf());
  // Re-enabling must not leave a second subscription behind.
  coin.gameObject().SetActive(false);
  coin.gameObject().SetActive(true);
  // One subscriber after an off and on cycle means that disabling unsubscribes. The zero after
  // destruction below matters as much, since a leftover entry would call into a dead coin.
  EXPECT_EQ(Wallet().OnDoubleCoinBoostChanged.Count(), 1u);
  SceneObject::DestroyImmediate(&coin.gameObject());
  EXPECT_EQ(Wallet().OnDoubleCoinBoostChanged.Count(), 0u);
}

TEST_F(CoinTest, AFiveUnderTheDoubleBoostShowsTwoBurstsAndPaysTen) {
  // Sixty seconds outlast the quarter second this test runs, so the boost cannot expire between
  // the two payments.
  Wallet().SetDoubleCoinBoost(std::chrono::seconds(60));
  game::Player& character = FakeCharacter({0, 5}, false);
  CoinAnimation& bursts = CoinAnimation::Build(character.gameObject(), 4);
  Coin& coin = MakeCoin({20, 5});
  // Value and tint are set by hand after the enabling has drawn its own, and must be set together
  // to look like a drawn five.
  coin.value = 5;
  coin.spriteRenderer->color = Coin::kRedTint;

  Take(coin, character);
  // The first five is paid on contact and the second comes with the second burst: 5 now, 10 at the
  // end.
  EXPECT_EQ(Wallet().GetCount(), 5);
  EXPECT_EQ(bursts.coinCounter, 1);
  EXPECT_EQ(bursts.spriteRenderers[0]->color, Coin::kRedTint);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Coin"}));
  // The coin is already switched off here, so the second burst and payment must not depend on the
  // coin staying active.
  EXPECT_FALSE(coin.gameObject().activeSelf());

  driver.RunSeconds(0.10);
  EXPECT_EQ(bursts.coinCounter, 1);
  // The second burst falls between 0.10 and 0.15 seconds after the contact, hence one check on
  // either side of it.
  driver.RunSeconds(0.05);
  EXPECT_EQ(bursts.coinCounter, 2);
  EXPECT_EQ(bursts.spriteRenderers[1]->color, Coin::kRedTint);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Coin", "Coin"}));
  driver.RunSeconds(0.1);
  EXPECT_EQ(Wallet().GetCount(), 10);
}

TEST_F(CoinTest, ATakenCoinPaysOnceWithoutTheBoost) {
  Wallet();
  game::Player& character = FakeCharacter({0, 5}, false);
  Coin& coin = MakeCoin({20, 5});
  Take(coin, character);
  // A repeated contact, as from a second collider of the character. The 0.3 seconds that follow
  // are longer than the delay of a second burst, so a late extra payment would show up too.
  Take(coin, character);
  driver.RunSeconds(0.3);
  EXPECT_EQ(Wallet().GetCount(), 1);
}

TEST_F(CoinTest, BurstsTakeTheAnimatorsInTurnAndDrawNewestOnTop) {
  game::Player& character = FakeCharacter({0, 5}, false);
  CoinAnimation& bursts = CoinAnimation::Build(character.gameObject(), 3);
  // Far more bursts than animators, so the index has to wrap many times and the sorting orders
  // must stay bounded and not grow with the counter.
  for (int i = 0; i < 1001; ++i) bursts.Play(Color::white());
  EXPECT_EQ(bursts.coinCounter, 1001);
  // The 1001st burst used animator 1000 mod 3 = 1.
  EXPECT_EQ(bursts.spriteRenderers[1]->sortingOrder, 1);
  // Burst 999 used animator 999 mod 3 = 0 and burst 998 used animator 2, so the orders 1, 0, -1
  // run from newest to oldest.
  EXPECT_EQ(bursts.spriteRenderers[0]->sortingOrder, 0);
  EXPECT_EQ(bursts.spriteRenderers[2]->sortingOrder, -1);
}

TEST_F(CoinTest, ThePlayerSolidBodyTakesACoinOnTheBed) {
  Wallet();
  Spawn();
  Coin& coin = MakeCoin({3, 0.5f});
  // Here the contact comes from the physics steps of the real character, not from Take, so this
  // also covers the colliders themselves.
  ASSERT_TRUE(StepUntil([&] { return coin.collected; }, 400));
  EXPECT_EQ(Wallet().GetCount(), 1);
}

// Runs `onUpdate` in Update, before any LateUpdate of the frame.
class UpdateScript : public engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// The spin restarts with the art of a newly drawn value in the frame the value is drawn, and
// carries on untouched when an enabling keeps the value, whether the whole coin or only its Coin
// component is switched off and on again.
TEST_F(CoinTest, TheSpinTakesTheArtOfANewValueInTheFrameItIsDrawn) {
  // Boost and perk together give fives, twos and ones shares of 0.4, 0.3 and 0.3, so a change of
  // value turns up often enough to be tested.
  game::Save::SetBool("PermanentCoinBoost", true);
  game::Save::SetInt("Perk-Money", 5);
  engine::Random::InitState(11);
  auto clip = [](const std::string& name) {
    std::vector<engine::SpritePtr> frames;
    for (int i = 0; i < 6; ++i) {
      // Each frame is its own sprite object, so comparing pointers later tells both the art and
      // the frame apart.
      auto frame = std::make_shared<engine::Sprite>();
      frame->name = name + "_" + std::to_string(i);
      frames.push_back(std::move(frame));
    }
    return engine::AnimationClip::FromSprites(name, frames, 12, true);
  };
  SceneObject& o = Area("Coin", {0, 0}, {0.8f, 0.8f});
  o.SetActive(false);
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  auto& spin = o.AddComponent<engine::SpriteAnimation>();
  spin.clip = clip("gold");
  Coin& coin = o.AddComponent<Coin>();
  coin.spriteRenderer = &renderer;
  auto& look = o.AddComponent<game::CoinSpin>();
  look.coin = &coin;
  look.animation = &spin;
  look.gold = spin.clip;
  look.red = clip("red");
  look.cyan = clip("cyan");
  o.SetActive(true);
  auto& script = SceneObject::Create("Script").AddComponent<UpdateScript>();
  int shown = 0;  // the value whose art the spin restarted with last
  int restarts = 0, kept = 0;
  for (int round = 0; round < 90; ++round) {
    const int step = round % 6;  // 0: whole coin off, 1: back on, 2: Coin off, 3: on, 4-5: idle
    // The switching runs inside Update, so the spin has the rest of the same frame to react. The
    // step is captured by value because it belongs to this round alone.
    script.onUpdate = [&, step] {
      if (step == 0) o.SetActive(false);
      if (step == 1) o.SetActive(true);
      if (step == 2) coin.SetEnabled(false);
      if (step == 3) coin.SetEnabled(true);
    };
    Frames(1);
    // With the coin or its component off there is no display to compare in this frame.
    if (step == 0 || step == 2) continue;
    const engine::AnimationClip& art = coin.value == 5   ? look.red
                                       : coin.value == 2 ? look.cyan
                                                         : look.gold;
    ASSERT_EQ(renderer.sprite, art.SpriteAt(spin.time())) << "round " << round;
    // shown starts at 0, which no coin is worth, so the first visible round counts as a restart.
    if (coin.value != shown) {
      ASSERT_EQ(spin.time(), 0) << "restarted in the frame of the drawing, round " << round;
      shown = coin.value;
      ++restarts;
    } else if (step == 1 || step == 3) {
      ASSERT_GT(spin.time(), 0) << "an enabling that kept the value keeps the spin, round "
                                << round;
      ++kept;
    }
  }
  // The lower bounds keep the test from passing without having gone through both branches above.
  EXPECT_GE(restarts, 5);
  EXPECT_GE(kept, 5);
}

}  // namespace
