#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "platform/purchases/purchase_catalogue.h"

namespace game {

// Pays out a coin pack bought for real money: each "Coins" currency payout of the product
// pays its quantity into the wallet.
class PurchaseReceiver : public engine::Component {
 public:
  engine::Event<> onPayoutFinished;
  // Leaves the object on after a purchase instead of switching it off and on again.
  bool disableRenenableAfterPurchase = false;

  void RecieveProdukt(const platform::Product& product);

 private:
  // Pays coins into the wallet. The place where the coin shower takes over once the menu has
  // one to fly the coins in with.
  void GrantCoins(int coins);
};

// Grants the permanent upgrades a product declares: "PermanentCoinBoost" and
// "RemoveAdvertising" item payouts set their save flags.
class PurchaseReceiverNonConsumable : public engine::Component {
 public:
  void RecieveProdukt(const platform::Product& product);
};

}  // namespace game
