#pragma once

namespace app {

// Installs the desktop store (test purchases, recorded in the data folder) with the product
// catalogue from the asset folder and the game's confirmation card.
void InstallPurchases();
void RemovePurchases();

}  // namespace app
