/*
 * Turns a JSON catalogue file into products held in memory and looks them up by identifier. Load
 * builds the catalogue entry by entry and gives up at the first incomplete product, so a caller
 * gets the whole list or none of it.
 */
#include "platform/purchases/purchase_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// A type name outside these three is no error: the payout is kept as Other.
PayoutType TypeNamed(const std::string& name) {
  if (name == "currency") return PayoutType::Currency;
  if (name == "item") return PayoutType::Item;
  if (name == "resource") return PayoutType::Resource;
  return PayoutType::Other;
}

}  // namespace

// The pointer leads into `products`, so it holds only while that vector is neither changed nor
// destroyed. Of two products with one id the first is found.
const Product* PurchaseCatalogue::Find(const std::string& id) const {
  for (const Product& product : products) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

std::optional<PurchaseCatalogue> PurchaseCatalogue::Load(const std::string& path,
                                                         std::string& error) {
  std::ifstream in(path);
  // Parsing without exceptions yields a discarded value on bad JSON, and an unopened file yields
  // null; neither is an object, so both end in the error below.
  const nlohmann::json file = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!file.is_object() || !file.value("products", nlohmann::json()).is_array()) {
    error = path + ": not a product catalogue (an object with a \"products\" list)";
    return std::nullopt;
  }
  PurchaseCatalogue catalogue;
  for (const nlohmann::json& entry : file["products"]) {
    Product product;
    product.id = entry.value("id", "");
    product.title = entry.value("title", "");
    product.price = entry.value("price", "");
    product.consumable = entry.value("consumable", true);
    if (product.id.empty() || product.title.empty() || product.price.empty()) {
      error = path + ": every product needs an \"id\", a \"title\" and a \"price\"";
      return std::nullopt;
    }
    for (const nlohmann::json& payout : entry.value("payouts", nlohmann::json::array())) {
      product.payouts.push_back({TypeNamed(payout.value("type", "")), payout.value("subtype", ""),
                                 payout.value("quantity", 0.0)});
    }
    catalogue.products.push_back(std::move(product));
  }
  return catalogue;
}

}  // namespace platform
