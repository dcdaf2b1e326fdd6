/*
 * Grants a part by writing true to the save. Unlock first puts the part on when the action is
 * Equip, then stores the grant under the key that Key builds from the type and ids.
 */
#include "game/shop/unlock_costume.h"

#include "engine/core/debug.h"
#include "game/core/save.h"
#include "game/player/playerfactory.h"

namespace game {

// These names begin the save keys, so a changed one would no longer match grants already saved.
std::string ShopItemTypeName(ShopItemType type) {
  switch (type) {
    case ShopItemType::Base:
      return "Base";
    case ShopItemType::Skin:
      return "Skin";
    case ShopItemType::Tag:
      return "Tag";
    case ShopItemType::Particle:
      return "Particle";
    case ShopItemType::Item:
      return "Item";
  }
  return std::to_string(static_cast<int>(type));
}

// Skin 5 of base 2 gives "Skin-2-5", or "Skin-2-5-available" for Unlock; tag 5 gives "Tag-5".
std::string UnlockCostume::Key() const {
  std::string key = ShopItemTypeName(shopItemType);
  if (shopItemType == ShopItemType::Skin) key += "-" + std::to_string(characterTypeID);
  key += "-" + std::to_string(typeID);
  if (unlockAction == UnlockAction::Unlock) key += "-available";
  return key;
}

bool UnlockCostume::EquipPart() const {
  Playerfactory* factory = Playerfactory::instance.get();
  switch (shopItemType) {
    case ShopItemType::Item:
      return false;
    case ShopItemType::Base:
      if (factory) factory->SetPlayerBase(typeID);
      break;
    case ShopItemType::Skin:
      if (factory) factory->SetPlayerBase(characterTypeID);
      if (factory) factory->SetPlayerSkin(typeID);
      break;
    case ShopItemType::Tag:
      if (factory) factory->SetPlayerTag(typeID);
      break;
    case ShopItemType::Particle:
      if (factory) factory->SetPlayerParticle(typeID);
      break;
  }
  // Also true without a factory: the part is then not put on, but Unlock still saves it.
  return true;
}

void UnlockCostume::Unlock() {
  if (unlockAction == UnlockAction::Equip && !EquipPart()) return;
  const std::string key = Key();
  engine::Debug::Log("Unlock " + key);
  Save::SetBool(key, true);
}

}  // namespace game
