#pragma once

#include <string>

#include "engine/core/template.h"

namespace engine {
class SceneObject;
}

namespace game {

class CoinAdButton;
class GhostMenu;

// The advertising pieces of the scenes, with the placements they show.
namespace ad_interface {

// The revive offer of the in-level interface, hidden until a death offers it.
GhostMenu& BuildGhostMenu(engine::SceneObject& canvas);
// A coin shower on `object` whose coins fly to `counter` (the coin count's icon) and pay there.
CoinAdButton& AddCoinShower(engine::SceneObject& object, engine::SceneObject& counter);
// The menu's coin balance with the button that pays extra coins for a watched advertisement,
// and today's count of advertisements under it. Its coin icon is "ExtraCoins/Balance/Icon".
void BuildExtraCoins(engine::SceneObject& page);
// The popup that promotes the shop's real-money offers in place of an interstitial.
engine::Template IapPromoTemplate();

}  // namespace ad_interface
}  // namespace game
