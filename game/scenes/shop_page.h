#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

class Playerfactory;
class ShopWindow;

// The shop over the menu: its disc of categories (trails, characters, skins, tags, items),
// every part of the player catalogue at its price from shop/prices.json, the coin counter and
// the live preview of the player. Builds it closed; returns the window that opens it.
ShopWindow& BuildShopPage(Playerfactory& factory,
                          std::vector<engine::Ref<engine::SceneObject>> hiddenWhileOpen);

// The run-long object that pays what is bought for money, with the coin shower that flies the
// coins of a pack into a wallet shown over whatever scene the purchase ends in.
void BuildPurchases();

}  // namespace game
