#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

// What the shop asks for each part, by the part's catalogue name (a skin as base/skin), and
// the consumable's price and pack size. Parts owned from the start (the first of each kind)
// have no price.
struct ShopPrices {
  std::map<std::string, int> bases, skins, tags, trails;
  int stopwatchPrice = 50;
  int stopwatchAmount = 1;

  // Reads assets' shop/prices.json layout; empty and `error` set when the file cannot be read
  // or holds anything but positive whole prices.
  static std::optional<ShopPrices> Load(const std::string& path, std::string& error);
  // The price of `name` in `prices`, or nothing (with a warning naming the file to fix).
  static std::optional<int> Find(const std::map<std::string, int>& prices, const std::string& kind,
                                 const std::string& name);
};

}  // namespace game
