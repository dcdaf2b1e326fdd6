/*
 * Shows one placement and turns the service's answers into two events, finished and failed.
 * isReady follows the service: read at the start, cleared by a show, set by news of readiness and
 * read again after a finish.
 */
#include "game/ads/ad_provider.h"

#include "engine/core/debug.h"
#include "game/ads/ads_manager.h"

namespace game {

void AdProvider::Start() {
  platform::AdsService& ads = platform::Ads::Current();
  // A placement that was ready before this component listened may not be announced again, hence
  // the direct question.
  isReady = ads.IsReady(myPlacementID);
  ads.AddListener(this);
  listening = true;
  AdsManager::InitializeService(gameId);
}

void AdProvider::OnDestroy() {
  if (listening) platform::Ads::Current().RemoveListener(this);
  listening = false;
}

void AdProvider::ShowAd() {
  isReady = false;
  platform::Ads::Current().Show(myPlacementID);
}

void AdProvider::OnAdsReady(const std::string& placement) {
  if (placement == myPlacementID) isReady = true;
}

void AdProvider::OnAdsDidFinish(const std::string&, platform::ShowResult result) {
  switch (result) {
    case platform::ShowResult::Failed:
      engine::Debug::LogWarning("The ad did not finish due to an error.");
      onAdsFail.Invoke();
      break;
    // Skipping counts as failure, so onAdsFinish stands for a full view only.
    case platform::ShowResult::Skipped:
      onAdsFail.Invoke();
      break;
    case platform::ShowResult::Finished:
      onAdsFinish.Invoke();
      break;
  }
  isReady = platform::Ads::Current().IsReady(myPlacementID);
}

void AdProvider::OnAdsDidError(const std::string& message) {
  engine::Debug::Log("Advertising error: " + message);
  onAdsFail.Invoke();
}

}  // namespace game
