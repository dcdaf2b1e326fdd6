/*
 * Covers shop entries of characters not yet available, and turns the shop to the characters when
 * one is waiting to be bought. Both read a save key for "owned" and the same key with "-available"
 * for "met".
 */
#include "game/shop/character_shop_reveal.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/save.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_rotating_disc.h"

namespace game {

void CharacterShopReveal::Start() {
  if (!shopItem) return;
  const std::string key = shopItem->GetPreferenceName();
  const bool shown = Save::GetBool(key + "-available") || Save::GetBool(key);
  if (hideOverlay) hideOverlay->SetActive(!shown);
  if (shown) return;
  if (pricetag) pricetag->SetActive(false);
  if (button) button->SetInteractable(false);
}

void ShopCharacterHint::Awake() {
  if (!shopRotating) return;
  for (int base : {1, 2}) {
    const std::string key = "Base-" + std::to_string(base);
    // Met but not owned; the first such character is enough.
    if (Save::GetBool(key + "-available") && !Save::GetBool(key)) {
      shopRotating->SetToArea(kCharacterArea);
      return;
    }
  }
}

}  // namespace game
