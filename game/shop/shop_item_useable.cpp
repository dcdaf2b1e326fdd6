/*
 * Sells a consumable for coins through a borrowed ShopItem, which holds the price and shows the
 * messages. Start hands it this entry's price and OnClick reads the current price back, then
 * either adds the items and takes the coins or shows the refusal and schedules its reset.
 */
#include "game/shop/shop_item_useable.h"

#include "engine/core/scene_object.h"
#include "game/core/helper.h"
#include "game/economy/coin_management.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_management.h"
#include "platform/analytics/analytics_service.h"

namespace game {

void ShopItemUseable::Start() {
  SetCurrentAmount();
  if (!shopItem) return;
  shopItem->originalPrice = price;
  shopItem->purchased = false;
  // Its own first frame may have come first, with its own price.
  shopItem->SetUp();
  shopItem->SetText();
  shopItem->partID = -1;
}

void ShopItemUseable::SetCurrentAmount() {
  if (currentAmount && ItemManagement::instant)
    currentAmount->text = std::to_string(ItemManagement::instant->GetItemAmount(itemType));
}

void ShopItemUseable::OnClick() {
  if (!shopItem) return;
  // Read before UseDiscount clears the discount, so the check and the deduction use the same
  // number.
  const int cost = shopItem->GetCurrentPrice();
  CoinManagement* coins = CoinManagement::Instance();
  if (coins && coins->HasEnough(cost) && ItemManagement::instant) {
    ItemManagement::instant->AddItemAmount(itemType, amount);
    coins->AddCoins(-cost);
    SetCurrentAmount();
    if (ShopManagement* shop = ShopManagement::Instance()) shop->UseDiscount();
    platform::Analytics::Current().CustomEvent("Shop_Item_Usable_Purchased",
                                               {{"Type", gameObject().name}});
    return;
  }
  shopItem->SetNotEnoughCoinsText();
  // The delayed call holds its own reference instead of this component and tests it, as the entry
  // may be gone by then.
  engine::Ref<ShopItem> entry = shopItem;
  StartCoroutine(Helper::DoLaterRealtime(
      [entry] {
        if (entry) entry->ResetPendingPurchase();
      },
      ShopItem::kConfirmSeconds));
}

}  // namespace game
