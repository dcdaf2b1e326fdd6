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
    catalogue = platform::PurchaseCatalogue{};
  }
  auto provider = std::make_unique<platform::DesktopPurchases>(
      engine::Application::PersistentDataPath(), std::move(*catalogue));
  provider->SetViews(std::make_unique<game::PurchaseCards>());
  platform::Purchases::Install(std::move(provider));
}

void RemovePurchases() {
  platform::Purchases::Install(nullptr);
}

}  // namespace app
