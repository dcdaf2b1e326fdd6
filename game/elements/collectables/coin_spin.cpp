#include "game/elements/collectables/coin_spin.h"

#include "game/elements/collectables/coin.h"

namespace game {

void CoinSpin::LateUpdate() {
  if (!coin || !animation || coin->value == shownValue) return;
  shownValue = coin->value;
  const engine::AnimationClip& clip = shownValue == 5 ? red : shownValue == 2 ? cyan : gold;
  if (!clip.frames.empty()) animation->Play(clip);
}

}  // namespace game
