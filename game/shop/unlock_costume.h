#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// What the shop sells; the values are stored in saves.
enum class ShopItemType { Base = 0, Skin = 1, Tag = 2, Particle = 3, Item = 4 };
enum class UnlockAction { Equip = 0, Buy = 1, Unlock = 2 };

std::string ShopItemTypeName(ShopItemType type);

// Grants a part outside the shop (bound to whatever grants it): Equip owns and wears it, Buy
// only owns it, Unlock only reveals it in the shop.
class UnlockCostume : public engine::Component {
 public:
  ShopItemType shopItemType = ShopItemType::Skin;
  UnlockAction unlockAction = UnlockAction::Equip;
  int typeID = 0;
  // For a skin: its base.
  int characterTypeID = 0;

  // The key the grant writes; Unlock's ends in "-available".
  std::string Key() const;
  void Unlock();

 private:
  // False for an item, which cannot be worn: then nothing is granted at all.
  bool EquipPart() const;
};

}  // namespace game
