/*
 * Keeps item counts in the save with no copy in memory: reads and writes go through a key built
 * from the item's name. Awake registers the first instance, which the static stopwatch query
 * needs; without one it answers false.
 */
#include "game/shop/item_management.h"

#include "engine/core/scene_object.h"
#include "game/core/save.h"

namespace game {

std::string ItemsName(Items item) {
  switch (item) {
    case Items::Stopwatch:
      return "Stopwatch";
  }
  return std::to_string(static_cast<int>(item));
}

std::string ItemManagement::ItemKey(Items item) {
  std::string key = ItemSafeKey;
  // Stopwatch gives "Item_Stopwatch". The key pattern must contain "{0}", since replace throws
  // when find returns npos.
  return key.replace(key.find("{0}"), 3, ItemsName(item));
}

void ItemManagement::Awake() {
  if (instant) {
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  instant = *this;
}

void ItemManagement::SetItemAmount(Items item, int amount) {
  Save::SetInt(ItemKey(item), amount);
}

int ItemManagement::GetItemAmount(Items item) const {
  return Save::GetInt(ItemKey(item));
}

void ItemManagement::AddItemAmount(Items item, int addedAmount) {
  SetItemAmount(item, GetItemAmount(item) + addedAmount);
}

bool ItemManagement::PlayerHasStopwatch() {
  return instant && instant->GetItemAmount(Items::Stopwatch) > 0;
}

}  // namespace game
