/*
 * Builds the advertising settings in two layers: the file, or built-in defaults when it can't be
 * loaded, and then the environment's mode on top of either.
 */
#include "game/ads/ads_settings.h"

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"
#include "game/core/asset_path.h"

namespace game {

platform::HouseAdsConfig AdsSettings() {
  std::string error;
  std::optional<platform::HouseAdsConfig> config =
      platform::HouseAdsConfig::Load(AssetPath::Of("services/ads.json"), error);
  if (!config) {
    engine::Debug::LogError(error + "; the house advertisements run with their defaults");
    config = platform::HouseAdsConfig{};
    // The default config is given both placements here, so the scenes' requests still find them by
    // name.
    config->placements = {{kRewardedPlacement, platform::PlacementKind::Rewarded},
                          {kInterstitialPlacement, platform::PlacementKind::Interstitial}};
  }
  // An unset or empty variable leaves the mode as it is.
  if (const char* mode = std::getenv("PEBBLETREKS_ADS"); mode && *mode) {
    if (const auto parsed = platform::HouseAdsConfig::ParseMode(mode)) {
      config->mode = *parsed;
    } else {
      engine::Debug::LogError(std::string("PEBBLETREKS_ADS=") + mode +
                              " is not normal, fail, never-ready or error; it is ignored");
    }
  }
  return *config;
}

}  // namespace game
