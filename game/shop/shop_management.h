#pragma once

#include "engine/core/event.h"
#include "game/core/singleton.h"

namespace game {

// A price after a discount: the discounted fraction is taken off in float and the rest cut
// toward zero, so 99 coins at 20 % cost 79.
int DiscountedPrice(int originalPrice, float discount);

// The shop's discount. It lives for the run (in memory only, never saved) and is used up by
// the next purchase.
class ShopManagement : public Singleton<ShopManagement> {
 public:
  // Fired after every grant (raised or not) and after a purchase used the discount up.
  engine::Event<> OnDiscountChanged;

  // The fraction taken off prices (0.2 is 20 %); never below 0.
  static float discount() { return _discount < 0 ? 0 : _discount; }
  static void setDiscount(float value) { _discount = value; }
  static float GetDiscountPercent() { return discount(); }
  static float GetDiscountMultiplier() { return 1 - discount(); }
  static float GetDefaultDiscount() { return 0; }
  static bool DiscountAviable() { return discount() > 0; }
  // Raises the discount to `newDiscount` unless it already is at least that.
  void SetDiscount(float newDiscount);
  void UseDiscount();

  static void ResetStaticsForTesting() { _discount = 0; }

 private:
  static inline float _discount = 0;
};

}  // namespace game
