#include "game/elements/collectables/coin_spin.h"

#include "game/elements/collectables/coin.h"

namespace game {

// A value drawn while this was switched off is looked at on the way back.
void CoinSpin::OnEnable() {
  WakeHooks(kLateUpdateHook);
}

void CoinSpin::OnDisable() {
  StopListening();
}

void CoinSpin::StopListening() {
  if (listenedTo && valueToken != 0) listenedTo->OnValueChanged.Unsubscribe(valueToken);
  listenedTo = nullptr;
  valueToken = 0;
}

void CoinSpin::LateUpdate() {
  RestHooks(kLateUpdateHook);
  if (!coin || !animation) return;
  Listen();
  if (coin->value == shownValue) return;
  shownValue = coin->value;
  const engine::AnimationClip& clip = shownValue == 5 ? red : shownValue == 2 ? cyan : gold;
  if (!clip.frames.empty()) animation->Play(clip);
}

void CoinSpin::Listen() {
  if (valueToken != 0 && listenedTo == coin) return;
  StopListening();
  listenedTo = coin;
  // Woken at once: a value drawn before this frame's LateUpdate is shown in this frame.
  valueToken = coin->OnValueChanged.Subscribe([this] { WakeHooks(kLateUpdateHook); });
}

}  // namespace game
