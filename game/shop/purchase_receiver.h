#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "platform/purchases/purchase_catalogue.h"

namespace game {

// Pays out a coin pack bought for real money: each "Coins" currency payout of the product flies
// into the wallet with the coin shower on this object.
//
// A pack's coins are owed from the moment it is received until its shower lands, and the debt
// is kept in the save under kOwedKey: the purchase's mark is written together with it, and a
// landed shower writes the save at once. So a run that ends mid-shower (a crash, a kill) pays
// what it still owed at its next start, and nothing is paid twice.
class PurchaseReceiver : public engine::Component {
 public:
  static constexpr const char* kOwedKey = "Purchase-CoinsOwed";

  engine::Event<> onPayoutFinished;
  // Leaves the object on after a purchase instead of switching it off and on again.
  bool disableRenenableAfterPurchase = false;

  void RecieveProdukt(const platform::Product& product);
  // The coins of bought packs flying now, over every receiver of the run: one that starts
  // while another's shower flies leaves those coins to it.
  static int CoinsInFlight() { return inFlight; }
  static void ResetStaticsForTesting() { inFlight = 0; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void GrantCoins(int coins);
  // Shows the coins flying in; pays them at once when there is no shower to fly them with.
  void Shower(int coins);
  // Settles the debt of coins that reached the wallet; run by the shower, which may outlive
  // this receiver (both go with their object, in either order).
  static void Paid(int coins);
  // What the save still owes beyond the showers in flight: coins of a run that ended before
  // its shower landed.
  void PayOwed();

  static inline int inFlight = 0;
  bool started = false;
  bool listening = false;
};

// Grants the permanent upgrades a product declares: "PermanentCoinBoost" and
// "RemoveAdvertising" item payouts set their save flags.
class PurchaseReceiverNonConsumable : public engine::Component {
 public:
  void RecieveProdukt(const platform::Product& product);
};

}  // namespace game
