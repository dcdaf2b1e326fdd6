/*
 * Reads the shop's prices from a JSON file and looks them up by name. Load fills four tables
 * through ReadTable and returns nothing at the first bad one, so its caller gets no half-filled
 * set. Find then serves single lookups.
 */
#include "game/shop/shop_prices.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"

namespace game {
namespace {

// A kind the file leaves out is accepted and its table stays empty. On a bad entry the earlier
// ones stay in `out`; Load then drops the whole set.
bool ReadTable(const nlohmann::json& file, const char* kind, std::map<std::string, int>& out,
               std::string& error) {
  const auto table = file.find(kind);
  if (table == file.end()) return true;
  if (!table->is_object()) {
    error = std::string("\"") + kind + "\" must map names to prices";
    return false;
  }
  for (const auto& [name, price] : table->items()) {
    // The type test comes first because get would throw on a string. The range, 1 to 1000000, is
    // tested as long long so that the later get<int> cannot cut the value.
    if (!price.is_number_integer() || price.get<long long>() <= 0 ||
        price.get<long long>() > 1000000) {
      error = std::string(kind) + " \"" + name + "\": the price must be a whole number of coins";
      return false;
    }
    out[name] = price.get<int>();
  }
  return true;
}

}  // namespace

std::optional<ShopPrices> ShopPrices::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // With exceptions off, malformed text gives a discarded value, which is no object and so ends in
  // the error below.
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_object()) {
    error = path + " is not a JSON object";
    return std::nullopt;
  }
  ShopPrices prices;
  for (auto [kind, table] : {std::pair{"bases", &prices.bases},
                             {"skins", &prices.skins},
                             {"tags", &prices.tags},
                             {"trails", &prices.trails}}) {
    if (!ReadTable(file, kind, *table, error)) {
      error = path + ": " + error;
      return std::nullopt;
    }
  }
  // A missing level becomes an empty object, so the defaults 50 and 1 stay.
  const nlohmann::json stopwatch =
      file.value("items", nlohmann::json::object()).value("Stopwatch", nlohmann::json::object());
  prices.stopwatchPrice = stopwatch.value("price", prices.stopwatchPrice);
  prices.stopwatchAmount = stopwatch.value("amount", prices.stopwatchAmount);
  return prices;
}

std::optional<int> ShopPrices::Find(const std::map<std::string, int>& prices,
                                    const std::string& kind, const std::string& name) {
  const auto found = prices.find(name);
  if (found != prices.end()) return found->second;
  engine::Debug::LogWarning("The shop has no price for the " + kind + " \"" + name +
                            "\": add one to shop/prices.json; until then it is not for sale");
  return std::nullopt;
}

}  // namespace game
