#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/rewards/coin_farm_idle.h"
#include "game/scenes/build_list.h"
#include "tests/support/game_fixture.h"
#include "tests/support/menu_input.h"

namespace {

using engine::SceneObject;
using game::CoinFarmIdle;

// The whole game headless with its renderer, launched to the menu's main page.
class MenuFarmTest : public testing_support::GameTest {
 protected:
  MenuFarmTest() {
    app::CommandLine commandLine;
    commandLine.headless = true;
    app::InstallEngineSystems(*engine, commandLine);
    input = engine->GetSystem<engine::InputSystem>();
    render = engine->GetSystem<engine::RenderSystem>();
    engine::SceneManager::SetBuildList(game::BuildList());
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
  }
  void TearDown() override {
    engine->SendApplicationQuit();
    GameTest::TearDown();
  }

  CoinFarmIdle* Launch() {
    engine::SceneManager::LoadScene(0);
    Frames(90);
    SceneObject* spot = SceneObject::Find("CoinFarm");
    return spot ? spot->GetComponent<CoinFarmIdle>() : nullptr;
  }
  testing_support::MenuInput Menu() {
    return {input, [this](int n) { Frames(n); }};
  }
  void Tap(const SceneObject& object) { Menu().Tap(object); }
  // Saved only when PT_MENU_SHOTS names a folder, to look at by eye.
  void Shot(const std::string& name) {
    testing_support::SaveShotIf(*render, "PT_MENU_SHOTS", name);
  }

  engine::InputSystem* input = nullptr;
  engine::RenderSystem* render = nullptr;
};

TEST_F(MenuFarmTest, TheMainPageFarmOpensItsCardAndCollectsIntoTheWallet) {
  game::Save::SetDateTime(CoinFarmIdle::LastCollectKey,
                          engine::DateTime(engine::DateTime::UtcNow().Ticks() -
                                               30LL * 3600 * engine::DateTime::TicksPerSecond,
                                           engine::DateTimeKind::Utc));
  CoinFarmIdle* farm = Launch();
  ASSERT_TRUE(farm && farm->popup && farm->coinImage && farm->capacityText && farm->idleRateText);
  for (const auto& sprite : farm->coinSprites) EXPECT_TRUE(sprite);
  EXPECT_EQ(farm->currentCoins, 200);
  EXPECT_EQ(farm->coinImage->sprite, farm->coinSprites[3]);
  Shot("farm_full.png");

  Tap(*SceneObject::Find("CoinFarm")->FindChild("Basket"));
  ASSERT_TRUE(farm->popup->activeSelf());
  EXPECT_EQ(farm->capacityText->text, "200/200");
  EXPECT_EQ(farm->idleRateText->text, "12");
  Shot("farm_card.png");

  const int before = game::CoinManagement::Instance()->GetCount();
  Tap(*farm->popup->FindChild("Farm")->FindChild("Card")->FindChild("Collect"));
  Frames(180);
  EXPECT_EQ(game::CoinManagement::Instance()->GetCount(), before + 200);
  EXPECT_FALSE(farm->popup->activeSelf());
  EXPECT_FALSE(farm->coinImage->gameObject().activeSelf());
  Shot("farm_empty.png");
}

}  // namespace
