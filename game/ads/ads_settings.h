#pragma once

#include "platform/ads/desktop_house_ads.h"

namespace game {

// The placements the scenes show.
inline constexpr const char* kRewardedPlacement = "rewardedVideo";
inline constexpr const char* kInterstitialPlacement = "video";

// The advertising settings of assets/services/ads.json: the account's game identifiers, the
// placements and how the desktop's house advertisements behave. The environment variable
// PEBBLETREKS_ADS (normal, fail, never-ready, error) overrides the file's mode, so the failure
// paths can be tried in play. A broken file is logged and the defaults serve.
platform::HouseAdsConfig AdsSettings();

}  // namespace game
