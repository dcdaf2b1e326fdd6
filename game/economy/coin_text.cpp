/*
 * Writes the saved coin balance into a text, once at start and again whenever the wallet reports a
 * change.
 */
#include "game/economy/coin_text.h"

#include <string>

#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"

namespace game {

void CoinText::Start() {
  Write();
  if (CoinManagement* wallet = CoinManagement::Instance()) {
    subscription = wallet->OnCoinsChanged.Subscribe([this] { Write(); });
    subscribed = true;
  }
}

void CoinText::OnDestroy() {
  // The wallet may already be gone, or may have been absent at Start, when no subscription was
  // made.
  if (CoinManagement* wallet = CoinManagement::Instance(); wallet && subscribed) {
    wallet->OnCoinsChanged.Unsubscribe(subscription);
  }
}

void CoinText::Write() {
  if (text) text->text = std::to_string(Save::GetInt(CoinManagement::PreferenceName));
}

}  // namespace game
