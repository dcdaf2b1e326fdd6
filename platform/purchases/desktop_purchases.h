#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/purchases/purchases.h"

namespace platform {

// Test purchases on a computer without a store: the card says plainly that nothing is
// charged. Each confirmed purchase is written to purchases.json in the data folder (written
// whole and synced before anything is paid) with a transaction identifier of its own, and
// stays pending there until the game finishes it.
class DesktopPurchases : public PurchaseProvider {
 public:
  static constexpr const char* kFileName = "purchases.json";

  DesktopPurchases(std::string dataFolder, PurchaseCatalogue catalogue);
  void SetViews(std::unique_ptr<PurchaseViews> value) { views = std::move(value); }

  const PurchaseCatalogue& Catalogue() const override { return catalogue; }
  void SetDelivery(PurchaseDelivery value) override;
  void Purchase(const std::string& productId) override;
  void Restore() override;
  void Finish(const std::string& transactionId) override;

  // The confirmed purchase's record, before its delivery: what a confirmation on the card does.
  std::string Record(const std::string& productId);

 private:
  struct Transaction {
    std::string id, product;
    bool finished = false;
  };
  void Load();
  void Write() const;
  void Deliver(const Transaction& transaction);
  std::string path;
  PurchaseCatalogue catalogue;
  std::vector<Transaction> transactions;
  PurchaseDelivery delivery;
  std::unique_ptr<PurchaseViews> views;
};

}  // namespace platform
