/*
 * Turns bought products into coins or permanent save flags. Coins pass from RecieveProdukt to
 * GrantCoins, which raises the saved debt, then to Shower, which hands them to the reward
 * animation; Paid lowers the debt as they land. Where no shower can run, the wallet is paid
 * directly.
 */
#include "game/shop/purchase_receiver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "game/ads/i_reward.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/services/achievement.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace game {
namespace {

void TriggerPatron() {
  if (Achievement::instance) Achievement::instance->Patron.Trigger();
}

int Owed() {
  return Save::GetInt(PurchaseReceiver::kOwedKey);
}

void SetOwed(int coins) {
  // A debt of zero or less is kept as no key at all, so no negative sum is stored.
  if (coins > 0) {
    Save::SetInt(PurchaseReceiver::kOwedKey, coins);
  } else {
    Save::RemoveKey(PurchaseReceiver::kOwedKey);
  }
}

}  // namespace

void PurchaseReceiver::RecieveProdukt(const platform::Product& product) {
  TriggerPatron();
  for (const platform::Payout& payout : product.payouts) {
    if (payout.type != platform::PayoutType::Currency || payout.subtype != "Coins") continue;
    // Rounds to the nearest whole coin: 499.9999 gives 500, where a plain cast would give 499.
    const int coins = static_cast<int>(std::lround(payout.quantity));
    engine::Debug::Log("User purchased " + std::to_string(coins) + " coins");
    GrantCoins(coins);
  }
  if (!disableRenenableAfterPurchase) {
    engine::Ref<engine::SceneObject> self(gameObject());
    platform::MainThreadDispatcher::Instance().Enqueue([self] {
      if (!self) return;
      self->SetActive(false);
      self->SetActive(true);
    });
  }
  engine::Debug::Log("payout finished");
  onPayoutFinished.Invoke();
}

// The first OnEnable comes before Start, so it pays nothing and leaves that to Start; later ones
// pay here.
void PurchaseReceiver::OnEnable() {
  // Switched off, the shower paid what it carried at once; whatever is left is still owed.
  if (started) PayOwed();
}

void PurchaseReceiver::Start() {
  started = true;
  PayOwed();
}

void PurchaseReceiver::PayOwed() {
  // With 1500 owed and 1000 in flight, 500 are due. Without the subtraction, the flying coins
  // would be paid a second time.
  const int unpaid = Owed() - inFlight;
  if (unpaid <= 0) return;
  engine::Debug::Log("Paying " + std::to_string(unpaid) + " coins of a purchase cut short");
  Shower(unpaid);
}

void PurchaseReceiver::GrantCoins(int coins) {
  if (coins <= 0) return;
  SetOwed(Owed() + coins);
  Shower(coins);
}

// Expects the coins to be in the saved debt already: GrantCoins adds them first, and PayOwed
// passes on coins counted there earlier.
void PurchaseReceiver::Shower(int coins) {
  auto* animation = GetComponent<ICoinRewardAnimation>();
  auto* reward = GetComponent<IReward>();
  // An inactive object can't run the coroutine, so it is paid directly too; only a missing
  // component is reported.
  if (!animation || !reward || !isActiveAndEnabled()) {
    if (!animation || !reward) {
      MissingPiece::Report("The coin shower of purchases", "bought coins are paid without it");
    }
    // The purchase's mark is written with the payout by the caller.
    if (CoinManagement* wallet = CoinManagement::Instance()) {
      wallet->AddCoins(coins);
      SetOwed(Owed() - coins);
    } else {
      MissingPiece::Report("CoinManagement", "bought coins wait for the next start");
    }
    return;
  }
  if (!listening) {
    listening = true;
    animation->OnCoinsPaid.Subscribe(&PurchaseReceiver::Paid);
  }
  // Counted before the coroutine starts, so that a payment reported in its first step finds the
  // coins here.
  inFlight += coins;
  animation->SetTotalReward(coins);
  StartCoroutine(reward->Reward());
}

void PurchaseReceiver::Paid(int coins) {
  // Held at zero or above: a negative count would raise the sum PayOwed works out and pay coins
  // nobody is owed.
  inFlight = std::max(0, inFlight - coins);
  SetOwed(Owed() - coins);
  // The coins and the settled debt reach the disk together, or neither does.
  Save::WriteNow();
}

void PurchaseReceiverNonConsumable::RecieveProdukt(const platform::Product& product) {
  TriggerPatron();
  for (const platform::Payout& payout : product.payouts) {
    if (payout.type != platform::PayoutType::Item) continue;
    // The subtype itself becomes the save key, so only these two names are let through.
    if (payout.subtype == "PermanentCoinBoost" || payout.subtype == "RemoveAdvertising") {
      Save::SetBool(payout.subtype, true);
      engine::Debug::Log(payout.subtype + " Flag set");
    }
  }
  engine::Debug::Log("payout finished");
}

}  // namespace game
