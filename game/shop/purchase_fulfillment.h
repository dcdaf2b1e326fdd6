#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/purchases/purchase_catalogue.h"

namespace game {

class PurchaseReceiver;
class PurchaseReceiverNonConsumable;

// Takes the store's deliveries for the whole run and hands each product to its receiver,
// exactly once per transaction: the transaction's mark goes into the save together with the
// payout, the save is written at once, and only then is the store told the purchase is done.
// A delivery whose mark is already saved (a repeated notice, or one cut short after saving)
// is only finished.
class PurchaseFulfillment : public engine::Component {
 public:
  engine::Ref<PurchaseReceiver> coins;
  engine::Ref<PurchaseReceiverNonConsumable> upgrades;

  static std::string PaidKey(const std::string& transactionId) {
    return "Purchase-" + transactionId;
  }
  void Fulfill(const platform::Product& product, const std::string& transactionId);

 protected:
  void Start() override;
};

}  // namespace game
