/*
 * Raises and clears the one static discount, firing OnDiscountChanged each time, and works out the
 * whole price left after it.
 */
#include "game/shop/shop_management.h"

namespace game {

int DiscountedPrice(int originalPrice, float discount) {
  return static_cast<int>((1 - discount) * static_cast<float>(originalPrice));
}

void ShopManagement::SetDiscount(float newDiscount) {
  if (discount() < newDiscount) _discount = newDiscount;
  OnDiscountChanged.Invoke();
}

void ShopManagement::UseDiscount() {
  _discount = 0;
  OnDiscountChanged.Invoke();
}

}  // namespace game
