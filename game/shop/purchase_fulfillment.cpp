/*
 * Registers as the store's delivery handler and turns each new transaction into a payout, a saved
 * mark and a finish notice, in that order. Consumable products go to the coin receiver, the others
 * to the upgrade receiver.
 */
#include "game/shop/purchase_fulfillment.h"

#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/shop/purchase_receiver.h"
#include "platform/purchases/purchases.h"

namespace game {

void PurchaseFulfillment::Start() {
  platform::PurchaseProvider* store = platform::Purchases::Current();
  if (!store) {
    MissingPiece::Report("purchase provider",
                         "nothing can be bought for money, and purchases "
                         "waiting from an earlier run stay unpaid");
    return;
  }
  engine::Ref<PurchaseFulfillment> self(*this);
  store->SetDelivery([self](const platform::Product& product, const std::string& transaction) {
    // Once this component is gone, a delivery is neither paid nor finished here.
    if (self) self->Fulfill(product, transaction);
  });
}

void PurchaseFulfillment::Fulfill(const platform::Product& product,
                                  const std::string& transactionId) {
  const std::string key = PaidKey(transactionId);
  if (!Save::GetBool(key)) {
    if (product.consumable && coins) coins->RecieveProdukt(product);
    if (!product.consumable && upgrades) upgrades->RecieveProdukt(product);
    // Set before WriteNow so that this write carries the payout and the mark; marking afterwards
    // could leave a paid transaction unmarked on disk and pay it twice.
    Save::SetBool(key, true);
    Save::WriteNow();
    if (Save::WriteFailed()) return;  // comes again: paid once the save can be written
  }
  if (platform::PurchaseProvider* store = platform::Purchases::Current())
    store->Finish(transactionId);
}

}  // namespace game
