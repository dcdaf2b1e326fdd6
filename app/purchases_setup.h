#pragma once

#include <string>

namespace app {

// Installs the desktop store (test purchases, recorded in the data folder) with the product
// catalogue from the asset folder and the game's confirmation card.
void InstallPurchases();
void RemovePurchases();
// A test purchase of a scripted run, confirmed without its card: recorded now, and paid once
// the game takes deliveries on its first frame. False, with the reason, when the product is not
// in the catalogue or its record cannot be written.
bool BuyWithoutCard(const std::string& productId, std::string& error);

}  // namespace app
