#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

class ShopItem;

// Covers a character's shop entry until the player has met the character in a level (or owns
// it): a covered entry shows no price and cannot be bought.
class CharacterShopReveal : public engine::Component {
 public:
  engine::Ref<ShopItem> shopItem;
  engine::Ref<engine::SceneObject> hideOverlay;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::SceneObject> pricetag;

 protected:
  void Start() override;
};

// Opens the shop on the characters' sector when a character was met in a level but not bought.
class ShopCharacterHint : public engine::Component {
 public:
  engine::Ref<class ShopRotatingDisc> shopRotating;
  // The disc's sector of the characters.
  static constexpr int kCharacterArea = 2;

 protected:
  void Awake() override;
};

}  // namespace game
