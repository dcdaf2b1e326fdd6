#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/purchases/purchase_catalogue.h"

namespace platform {

// What the game does with a completed purchase: grant the product's payouts, keep them safe,
// then call Finish with the transaction. Until Finish the purchase counts as not delivered and
// comes again (at the next start, or with a repeated notice from the store), so a payout cut
// short by a crash is made up; the game tells a repeated delivery by its transaction.
using PurchaseDelivery =
    std::function<void(const Product& product, const std::string& transactionId)>;

// The store's purchase flow. A real store plugs in behind the same calls on a platform that
// has one; the desktop one asks on a card of the game's and charges nothing.
class PurchaseProvider {
 public:
  virtual ~PurchaseProvider() = default;
  virtual const PurchaseCatalogue& Catalogue() const = 0;
  // Receives every delivery, and at once those still pending from before.
  virtual void SetDelivery(PurchaseDelivery delivery) = 0;
  // Starts buying a product of the catalogue; the delivery follows when the buyer confirms.
  virtual void Purchase(const std::string& productId) = 0;
  // Delivers again the permanent products bought earlier (consumables never come back).
  virtual void Restore() = 0;
  // The game has paid out the transaction and kept it safe: it is never delivered again.
  virtual void Finish(const std::string& transactionId) = 0;
};

// What a desktop provider shows: the confirmation card of one purchase.
class PurchaseViews {
 public:
  virtual ~PurchaseViews() = default;
  // `answer` runs once: true to buy, false when the buyer backs out.
  virtual void ShowConfirmation(const Product& product, std::function<void(bool)> answer) = 0;
};

// The installed provider; none until the game installs one.
class Purchases {
 public:
  static PurchaseProvider* Current();
  static void Install(std::unique_ptr<PurchaseProvider> provider);
  static void ResetForTesting() { Install(nullptr); }
};

}  // namespace platform
