#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// Consumable items sold in the shop; the values are stored in saves.
enum class Items { Stopwatch = 0 };

std::string ItemsName(Items item);

// The store of consumable items: how many of each the player holds, under Item_<name>.
class ItemManagement : public engine::Component {
 public:
  static constexpr const char* ItemSafeKey = "Item_{0}";
  // The one instance; a second one removes its own object.
  static inline engine::Ref<ItemManagement> instant;

  static std::string ItemKey(Items item);
  void SetItemAmount(Items item, int amount);
  int GetItemAmount(Items item) const;
  void AddItemAmount(Items item, int addedAmount);
  static bool PlayerHasStopwatch();

  static void ResetStaticsForTesting() { instant.Reset(); }

 protected:
  void Awake() override;
};

}  // namespace game
