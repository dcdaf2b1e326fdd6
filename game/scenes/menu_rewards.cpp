#include "game/scenes/menu_rewards.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/coin_ad_button.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/rewards/coin_farm_idle.h"
#include "game/rewards/farm_bonus_coin.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"

namespace game {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

namespace {

// Over the menu's pages and below its message popups.
constexpr int kCardLayer = 40;
// The farm's bonus coin falls for as long as the farm waits before adding it.
constexpr float kBonusDropSeconds = 2.2f;

// The farm's card: rate, coins ready out of the capacity, collect and close.
SceneObject& BuildFarmCard(CoinFarmIdle& farm) {
  SceneObject& shade = MakeCanvas("CoinFarmPopup", kCardLayer);
  SceneObject& card = Card(shade, "Farm", {1300, 900});
  Label(Rect(card, "Title", kTop, {0, -110}, {1100, 130}), "Coin farm", 90, kInk);
  SceneObject& picture = Rect(card, "Basket", kTop, {-300, -300}, {380, 380});
  Picture(picture, "farm_basket").preserveAspect = true;
  Label(Rect(card, "RateCaption", kTop, {230, -270}, {640, 80}), "Coins an hour", 54, kInk, false);
  farm.idleRateText = &Label(Rect(card, "Rate", kTop, {230, -350}, {640, 90}), "12", 80, kInk);
  Label(Rect(card, "ReadyCaption", kTop, {230, -450}, {640, 80}), "Ready to collect", 54, kInk,
        false);
  farm.capacityText = &Label(Rect(card, "Ready", kTop, {230, -530}, {640, 90}), "0/200", 80, kInk);
  engine::Ref<CoinFarmIdle> self(farm);
  engine::Ref<SceneObject> popup(shade);
  PageButton(card, "Collect", kBottom, {-200, 120}, {520, 150}, "icon_coin", "Collect",
             [self, popup] {
               if (self) self->CollectCoins();
               if (popup) popup->SetActive(false);
             });
  VButton& close = PageButton(card, "Close", kBottom, {320, 120}, {360, 150}, "", "Close", [popup] {
    if (popup) popup->SetActive(false);
  });
  close.gameObject().AddComponent<EscButton>();
  shade.SetActive(false);
  return shade;
}

// The coin that drops onto the pile as the bonus is added.
void AddBonusCoin(SceneObject& spot, CoinFarmIdle& farm) {
  auto& animator = spot.AddComponent<engine::Animator>();
  FarmBonusCoin::AddStates(animator, kBonusDropSeconds);
  farm.coinAnimation = animator;
  SceneObject& coin = Rect(spot, "BonusCoin", kCentre, {30, 40}, {110, 110});
  Picture(coin, "icon_coin").raycastTarget = false;
  auto& drop = spot.AddComponent<FarmBonusCoin>();
  drop.animator = animator;
  drop.coin = coin.GetComponent<engine::RectTransform>();
}

}  // namespace

void BuildCoinFarm(SceneObject& page) {
  SceneObject& spot = Rect(page, "CoinFarm", {0.5f, 0.5f}, {-640, -180}, {360, 360});
  SceneObject& basket = Fill(spot, "Basket");
  Picture(basket, "farm_basket").preserveAspect = true;
  SceneObject& pile = Fill(spot, "Pile");
  engine::Image& pileImage = Picture(pile, "farm_pile_0");
  pileImage.preserveAspect = true;
  // The tap goes through the pile to the basket, which opens the card.
  pileImage.raycastTarget = false;
  auto& farm = spot.AddComponent<CoinFarmIdle>();
  farm.coinImage = &pileImage;
  AddBonusCoin(spot, farm);
  if (SceneObject* counter = page.FindChild("ExtraCoins/Balance/Icon")) {
    farm.coinRewardAnimation = ad_interface::AddCoinShower(spot, *counter);
  }
  for (int index = 0; index < 4; ++index) {
    farm.coinSprites[index] = UiArt("farm_pile_" + std::to_string(index));
  }
  SceneObject& popup = BuildFarmCard(farm);
  farm.popup = &popup;
  farm.deactivateOnDisable = {engine::Ref<engine::SceneObject>(&popup)};
  engine::Ref<CoinFarmIdle> self(farm);
  engine::Ref<SceneObject> shown(popup);
  auto& open = basket.AddComponent<VButton>();
  open.onClick.Subscribe([self, shown] {
    if (shown) shown->SetActive(true);
    if (self) self->OpenPopup();
  });
}

}  // namespace game
