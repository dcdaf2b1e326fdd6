/*
 * Installs the desktop store with its products and purchase cards, and lets a scripted run buy a
 * product without a card. BuyWithoutCard works on the installed store, so InstallPurchases must
 * come first.
 */
#include "app/purchases_setup.h"

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/core/asset_path.h"
#include "game/shop/purchase_card.h"
#include "platform/purchases/desktop_purchases.h"

namespace app {

void InstallPurchases() {
  std::string error;
  std::optional<platform::PurchaseCatalogue> catalogue =
      platform::PurchaseCatalogue::Load(game::AssetPath::Of("purchases/products.json"), error);
  if (!catalogue) {
    engine::Debug::LogError(error + "; nothing can be bought for money");
    // An empty catalogue still lets the store be installed, so BuyWithoutCard then reports an
    // unknown product.
    catalogue = platform::PurchaseCatalogue{};
  }
  auto provider = std::make_unique<platform::DesktopPurchases>(
      engine::Application::PersistentDataPath(), std::move(*catalogue));
  provider->SetViews(std::make_unique<game::PurchaseCards>());
  platform::Purchases::Install(std::move(provider));
}

bool BuyWithoutCard(const std::string& productId, std::string& error) {
  // The cast gives null both when no store is installed and when it is of another kind, so one
  // test covers both.
  auto* store = dynamic_cast<platform::DesktopPurchases*>(platform::Purchases::Current());
  if (!store) {
    error = "--buy: there are no test purchases to make";
    return false;
  }
  if (!store->Catalogue().Find(productId)) {
    error = "--buy: no product '" + productId + "' in purchases/products.json";
    return false;
  }
  // An empty result means that nothing was recorded, and the run must not go on as if the product
  // were bought.
  if (store->Record(productId).empty()) {
    error = "--buy: the purchase could not be recorded in the data folder";
    return false;
  }
  return true;
}

void RemovePurchases() {
  platform::Purchases::Install(nullptr);
}

}  // namespace app
