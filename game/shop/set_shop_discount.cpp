/*
 * Raises the shop's discount by one step per grant and hides the offer panel after two.
 * SetDiscount passes the new sum to the shop, whose event leads back to OnDiscountChanged; that
 * clears the shared counter at zero discount and refreshes the panel.
 */
#include "game/shop/set_shop_discount.h"

#include "engine/core/scene_object.h"
#include "game/shop/shop_management.h"

namespace game {

void SetShopDiscount::Awake() {
  ShopManagement* shop = ShopManagement::Instance();
  if (!shop) return;
  engine::Ref<SetShopDiscount> self(*this);
  discountToken = shop->OnDiscountChanged.Subscribe([self] {
    if (self) self->OnDiscountChanged();
  });
}

void SetShopDiscount::OnDestroy() {
  if (ShopManagement* shop = ShopManagement::Instance())
    shop->OnDiscountChanged.Unsubscribe(discountToken);
}

void SetShopDiscount::OnEnable() {
  ShowPanel();
}

void SetShopDiscount::ShowPanel() {
  if (panel) panel->SetActive(discountCounter < 2);
}

void SetShopDiscount::OnDiscountChanged() {
  if (ShopManagement::discount() == 0) discountCounter = 0;
  ShowPanel();
  discountCounterAnalyticsOnly = discountCounter;
}

void SetShopDiscount::SetDiscount() {
  // Counted before the shop is told, so the event it raises sees the new count.
  ++discountCounter;
  const float discount = ShopManagement::discount();
  // Equals discount + discountToSet: 0.2 with a step of 0.2 gives 1 - (0.8 - 0.2) = 0.4.
  if (ShopManagement* shop = ShopManagement::Instance())
    shop->SetDiscount(1 - ((1 - discount) - discountToSet));
}

}  // namespace game
