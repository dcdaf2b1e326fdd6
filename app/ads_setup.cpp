/*
 * Fills the platform's advertisement slot with a desktop provider built from default settings,
 * cards for the worlds and a clock, and empties it again.
 */
#include "app/ads_setup.h"

#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/ads/ads_settings.h"
#include "game/ads/house_ad_cards.h"
#include "platform/ads/desktop_house_ads.h"

namespace app {
namespace {

// The build list's scenes before the first world's.
constexpr int kScenesBeforeWorlds = 5;

}  // namespace

void InstallAds() {
  // The count comes from the build list, which must therefore be set first: 8 scenes listed give 3
  // worlds.
  const int worlds = engine::SceneManager::sceneCountInBuildSettings() - kScenesBeforeWorlds;
  platform::Ads::Install(std::make_unique<platform::DesktopHouseAds>(
      game::AdsSettings(), std::make_unique<game::HouseAdCards>(worlds),
      [] { return engine::Time::realtimeAsDouble(); }));
}

void RemoveAds() {
  platform::Ads::Install(nullptr);
}

}  // namespace app
