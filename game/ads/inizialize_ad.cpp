/*
 * Starts advertising with the manager's game id, or an empty one without a manager.
 */
#include "game/ads/inizialize_ad.h"

#include "game/ads/ads_manager.h"

namespace game {

void InizializeAd::Start() {
  AdsManager::InitializeService(AdsManager::instance ? AdsManager::instance->AndroidGameID : "");
}

}  // namespace game
