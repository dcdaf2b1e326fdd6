#include "game/shop/purchase_receiver.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/services/achievement.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace game {
namespace {

void TriggerPatron() {
  if (Achievement::instance) Achievement::instance->Patron.Trigger();
}

}  // namespace

void PurchaseReceiver::RecieveProdukt(const platform::Product& product) {
  TriggerPatron();
  for (const platform::Payout& payout : product.payouts) {
    if (payout.type != platform::PayoutType::Currency || payout.subtype != "Coins") continue;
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

void PurchaseReceiver::GrantCoins(int coins) {
  if (CoinManagement* wallet = CoinManagement::Instance()) wallet->AddCoins(coins);
}

void PurchaseReceiverNonConsumable::RecieveProdukt(const platform::Product& product) {
  TriggerPatron();
  for (const platform::Payout& payout : product.payouts) {
    if (payout.type != platform::PayoutType::Item) continue;
    if (payout.subtype == "PermanentCoinBoost" || payout.subtype == "RemoveAdvertising") {
      Save::SetBool(payout.subtype, true);
      engine::Debug::Log(payout.subtype + " Flag set");
    }
  }
  engine::Debug::Log("payout finished");
}

}  // namespace game
