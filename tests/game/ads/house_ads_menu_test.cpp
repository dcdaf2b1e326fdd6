/*
 * Starts the whole game without a window, with house advertisements and purchases installed, and
 * plays its menu by taps and the back key. The fixture prepares a save that opens on the menu;
 * each test then finds objects by name, acts on them and steps frames so that the game can react.
 * Outcomes are read from the scene and from the save, which holds the day's advertisement count,
 * the coins and the flags of bought upgrades. Waits are counted in frames, 60 to the second, not
 * in real time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ads_setup.h"
#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/purchases_setup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ads_manager.h"
#include "game/ads/house_ad_cards.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/build_list.h"
#include "game/shop/purchase_card.h"
#include "platform/ads/desktop_house_ads.h"
#include "tests/support/menu_input.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::SceneObject;

// The whole game launched to its menu in this process with the desktop's house advertisements,
// as a player starts it.
class HouseAdsMenuTest : public ::testing::Test {
 protected:
  HouseAdsMenuTest() : engine(std::make_unique<engine::Engine>()), driver(*engine) {
    // Set before the save is first used, so that the test reads and writes its own folder.
    engine::Application::SetPersistentDataPath(folder.path.string());
    game::ResetGameStatics();
    app::CommandLine commandLine;
    commandLine.headless = true;
    app::InstallEngineSystems(*engine, commandLine);
    input = engine->GetSystem<engine::InputSystem>();
    render = engine->GetSystem<engine::RenderSystem>();
    engine::SceneManager::SetBuildList(game::BuildList());
    app::InstallAds();
    app::InstallPurchases();
    // Both must be in the save before the scene loads: the advertisements start only with the
    // consent, and a player who has started before lands on the menu instead of in the first
    // level.
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    engine::SceneManager::LoadScene(0);
    Frames(120);
  }
  ~HouseAdsMenuTest() override {
    // The engine goes first, while the advertisements and purchases its scenes use are still
    // installed.
    engine.reset();
    app::RemoveAds();
    app::RemovePurchases();
    game::ResetGameStatics();
  }

  void Frames(int n) { driver.Step(n); }
  testing_support::MenuInput Menu() {
    return {input, [this](int n) { Frames(n); }};
  }
  void Tap(const SceneObject& object) { Menu().Tap(object); }
  void Back() { Menu().Back(); }
  // With PT_AD_SHOTS set to a folder, the frame is saved there for looking at.
  void Shot(const std::string& name) { testing_support::SaveShotIf(*render, "PT_AD_SHOTS", name); }
  // Looks the button up afresh on each call, and throws if it is missing so that the test fails
  // with a reason instead of following a null pointer.
  engine::Button& Coins() {
    SceneObject* button = SceneObject::Find("WatchForCoins");
    if (!button) throw std::runtime_error("the menu has no extra-coins button");
    return *button->GetComponent<engine::Button>();
  }
  int Counted() const { return game::Save::GetInt(game::AdCounter::PrefDailyAdCounter); }
  int Wallet() const { return game::Save::GetInt("Coins"); }

  testing_support::TempFolder folder;
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  // Bound to the engine in the initialiser list, so the engine must stay declared above it.
  engine::HeadlessDriver driver;
  engine::InputSystem* input = nullptr;
  engine::RenderSystem* render = nullptr;
};

// The extra-coins button waits for its advertisement to load; the card counts down, the back
// key skips it for nothing, and a card watched to the end pays the coin shower.
TEST_F(HouseAdsMenuTest, TheExtraCoinsButtonPaysForAWatchedCard) {
  EXPECT_EQ(platform::Ads::Current().IsInitialized(), true);
  // The cast also checks that the desktop's own service was the one installed.
  auto* house = dynamic_cast<platform::DesktopHouseAds*>(&platform::Ads::Current());
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->MetaData("gdpr", "consent"), "true");
  EXPECT_EQ(house->GameId(), "3427114");
  ASSERT_TRUE(Coins().interactable()) << "the rewarded placement did not load";

  Tap(Coins().gameObject());
  SceneObject* card = SceneObject::Find("HouseAd");
  ASSERT_NE(card, nullptr) << "no card after the tap";
  auto* view = card->GetComponent<game::HouseAdCard>();
  ASSERT_TRUE(view->rewarded);
  EXPECT_EQ(view->countdownText->text, "5");
  Frames(60);
  EXPECT_EQ(view->countdownText->text, "4");
  Shot("rewarded_card.png");
  Back();
  Frames(2);
  EXPECT_EQ(SceneObject::Find("HouseAd"), nullptr);
  EXPECT_EQ(Counted(), 1) << "a skipped advertisement still counts";
  EXPECT_FALSE(Coins().interactable());

  // Read before the wait, so a late payment for the skipped card would push the difference below
  // past 50.
  const int before = Wallet();
  Frames(100);
  ASSERT_TRUE(Coins().interactable()) << "the placement did not load again";
  Tap(Coins().gameObject());
  // Five seconds of countdown at 60 frames each, and five frames to spare: 305.
  Frames(5 * 60 + 5);
  // The first card is gone, so the old pointer must be replaced by the new card's.
  view = SceneObject::Find("HouseAd")->GetComponent<game::HouseAdCard>();
  EXPECT_EQ(view->closeCaption->text, "Collect");
  Tap(view->closeButton->gameObject());
  Frames(2);
  EXPECT_EQ(Counted(), 2);
  Frames(50);
  Shot("coin_shower.png");
  // With the frames above, 142 have passed since the tap, enough for the coin shower to end and
  // pay.
  Frames(90);
  EXPECT_EQ(Wallet() - before, 50);
  EXPECT_EQ(SceneObject::Find("AdsToday")->GetComponent<engine::Text>()->text, "Watched today: 2");
}

// The shop's promotion, shown over the menu here: closed by the back key, or it sells its
// upgrades, each button opening the store's test purchase card in its place.
TEST_F(HouseAdsMenuTest, ThePromotionSellsItsUpgradesOrClosesWithTheBackKey) {
  game::ad_interface::IapPromoTemplate().Instantiate();
  Frames(2);
  ASSERT_NE(SceneObject::Find("IapPromo"), nullptr);
  Shot("promotion.png");
  Back();
  Frames(2);
  EXPECT_EQ(SceneObject::Find("IapPromo"), nullptr);

  const struct {
    const char* button;
    const char* title;
    const char* flag;
  } offers[] = {{"BuyBoost", "Golden coins for good", "PermanentCoinBoost"},
                {"BuyNoAds", "No more advertisements", "RemoveAdvertising"}};
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.button);
    // Choosing an offer closes the promotion, so each round needs a new one.
    game::ad_interface::IapPromoTemplate().Instantiate();
    Frames(2);
    SceneObject* buy =
        SceneObject::Find("IapPromo")->FindChild(std::string("Shade/Card/") + offer.button);
    ASSERT_NE(buy, nullptr);
    Tap(*buy);
    Frames(2);
    EXPECT_EQ(SceneObject::Find("IapPromo"), nullptr) << "the promotion over the card";
    SceneObject* card = SceneObject::Find(game::PurchaseCard::kName);
    ASSERT_NE(card, nullptr);
    // The title shows that the button opened the card of its own product and not the other's.
    EXPECT_EQ(card->FindChild("Confirm/Card/Title")->GetComponent<engine::Text>()->text,
              offer.title);
    Tap(*card->FindChild("Confirm/Card/Buy"));
    Frames(2);
    EXPECT_TRUE(game::Save::GetBool(offer.flag));
  }
}

}  // namespace
