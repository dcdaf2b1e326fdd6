#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The store's payout types, by their numbers in the store's own catalogue.
enum class PayoutType { Other = 0, Currency = 1, Item = 2, Resource = 3 };

struct Payout {
  PayoutType type = PayoutType::Other;
  std::string subtype;
  double quantity = 0;
};

// A product sold for real money: its store identifier, the title and price as the store shows
// them (the price is text, in the buyer's currency), and what buying it pays out.
struct Product {
  std::string id;
  std::string title;
  std::string price;
  // Bought again and again (coin packs); a permanent one is bought once and restorable.
  bool consumable = true;
  std::vector<Payout> payouts;
};

struct PurchaseCatalogue {
  std::vector<Product> products;

  const Product* Find(const std::string& id) const;
  // Reads the catalogue file; empty and `error` set when it cannot be read or a product lacks
  // an identifier, a title or a price.
  static std::optional<PurchaseCatalogue> Load(const std::string& path, std::string& error);
};

}  // namespace platform
