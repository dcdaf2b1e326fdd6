#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/shop/item_management.h"

namespace game {

class ShopItem;

// A shop entry for a consumable item: one tap buys `amount` of it, no confirmation. It borrows
// a ShopItem for the price and its messages.
class ShopItemUseable : public engine::Component {
 public:
  Items itemType = Items::Stopwatch;
  // Items per purchase; 1 unless the scene sets it.
  int amount = 1;
  // Coins; 50 unless the scene sets it.
  int price = 50;
  engine::Ref<engine::Text> currentAmount;
  engine::Ref<ShopItem> shopItem;

  void SetCurrentAmount();
  void OnClick();

 protected:
  void Start() override;
};

}  // namespace game
